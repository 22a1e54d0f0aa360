// The latest key's note (see OnScreenNote.h).
#include "OnScreenNote.h"

OnScreenNote onScreenNote;

void showNote(const std::string& text, double now) { onScreenNote = {text, now}; }

std::string noteAt(double now) {
    const double age = now - onScreenNote.shownAt;
    // Empty when no note was shown, when now precedes the note's time, or once kNoteSeconds have
    // passed.
    if (onScreenNote.text.empty() || age < 0.0 || age > kNoteSeconds) return "";
    return onScreenNote.text;
}
