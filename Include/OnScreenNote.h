// A short line in the window that says what the last key did: the console stays as it is, and
// keys that print nothing (Q, R, Delete, C, F and the inspection keys) no longer act unseen. The
// UI draws the latest note for a few seconds, with or without the overlay.
#pragma once

#include <string>

struct OnScreenNote {
    std::string text;
    double shownAt = 0.0;  // the window library's clock when the note was made
};

extern OnScreenNote onScreenNote;

constexpr double kNoteSeconds = 3.0;

// Replaces the note with text, shown from clock time now.
void showNote(const std::string& text, double now);
// The note's text while it is shown at clock time now, else "".
std::string noteAt(double now);
