// The inspection keys in one table: the key handling polls its rows, --help lists them and the
// overlay's hint names them, so a new key is one row here and its action in Instruments.cpp.
#pragma once

#include <string>

enum class InstrumentAction { Overlay, View, Panel, Reload, Screenshot };

struct InstrumentKey {
    InstrumentAction action;
    int key;              // the window library's key code
    const char* keys;     // as --help names them, e.g. "F2, Shift+F2"
    const char* meaning;  // --help's words for what it does
    const char* hint;     // the overlay's word for it
};

constexpr int kInstrumentKeyCount = 5;
extern const InstrumentKey kInstrumentKeys[kInstrumentKeyCount];

// --help's lines for the table, each "  KEYS" padded to the keys' column, then the meaning.
std::string instrumentKeysHelp();
// The overlay's one-line reminder, each row's first key and word: "F1 overlay  F2 view  ...".
std::string instrumentKeysHint();
