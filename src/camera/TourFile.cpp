// Tour files: the recorded-path printout written and read back. The reader follows the printout's
// own four-line shape (the positions over as many lines as there are keyframes), so anything
// between printouts is skipped, while a line that starts like a part of a printout must parse:
// a mistyped number is reported with its line, never played.
#include "TourFile.h"

#include "ArgumentEcho.h"
#include "CameraPath.h"
#include "Controls.h"
#include "FrameState.h"
#include "NumberText.h"
#include "Platform.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <unordered_set>

std::string tourRecordFile;

namespace {

const std::string kPositionsStart = "std::vector<glm::vec3> positions = {";
const std::string kYawsStart = "std::vector<float> yaws = {";
const std::string kPitchesStart = "std::vector<float> pitches = {";
const std::string kDurationsStart = "std::vector<float> durations = {";
const std::string kSwitchesStart = "std::vector<int> figureSwitches = {";
const std::string kVec3Start = "glm::vec3(";
// What some editors put before the first line of a UTF-8 text.
const std::string kByteOrderMark = "\xEF\xBB\xBF";

bool startsWith(const std::string& text, const std::string& start) {
    return text.compare(0, start.size(), start) == 0;
}

// The characters of text from begin to end, without the blanks around them.
std::string trimmed(const std::string& text, std::size_t begin, std::size_t end) {
    const auto blank = [](char c) {
        return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v';
    };
    while (begin < end && blank(text[begin])) ++begin;
    while (end > begin && blank(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

// Text from the file inside a message: cut when long, control characters shown escaped.
std::string quoted(const std::string& text) { return "\"" + echoedArgument(text) + "\""; }

// A number as C++ source writes a float: decimal, the suffix f optional. The text is first read
// as it stands and only then without a final f, so that every spelling of infinity ("inf",
// "inff", "infinity", "INFINITYF") is not finite alike. Hexadecimal is refused: C++ reads 0x10f as
// the integer 271, which the f-less reading would take for 16.
template <typename Real>
NumberText readSourceNumber(const std::string& text, Real& value) {
    if (text.find_first_of("xX") != std::string::npos) return NumberText::NotANumber;
    const NumberText whole = readDecimal(text, value);
    const bool suffixed = text.size() > 1 && (text.back() == 'f' || text.back() == 'F');
    if (whole != NumberText::NotANumber || !suffixed) return whole;
    return readDecimal(text.substr(0, text.size() - 1), value);
}

// One line read left to right; a mistake is kept as the text of the message.
struct Cursor {
    const std::string& line;
    std::size_t at;
    std::string mistake;

    void skipSpaces() {
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
    }
    bool take(char c) {
        skipSpaces();
        if (at == line.size() || line[at] != c) return false;
        ++at;
        return true;
    }
    bool fail(const std::string& why) {
        mistake = why;
        return false;
    }
    // The characters up to the next separator, as written.
    std::string token() {
        skipSpaces();
        const std::size_t end = line.find_first_of(",)}; \t", at);
        const std::string text = line.substr(at, end == std::string::npos ? end : end - at);
        at = end == std::string::npos ? line.size() : end;
        return text;
    }
    // A number as C++ source writes a float (readSourceNumber).
    template <typename Real>
    bool number(Real& value) {
        const std::string text = token();
        if (text.empty()) return fail("a number is missing");
        switch (readSourceNumber(text, value)) {
            case NumberText::NotANumber: return fail(quoted(text) + " is not a number");
            case NumberText::NotFinite: return fail(quoted(text) + " is not a finite number");
            case NumberText::Number: break;
        }
        return true;
    }
    // The end of a list: "};" closing the line.
    bool listEnd() {
        if (!take(';')) return fail("\"};\" must end the line");
        skipSpaces();
        return at == line.size() || fail("\"};\" must end the line");
    }
};

// The entries of a one-line list after its "{", each read by entry, through "};". A comma may
// follow the last entry, as C++ allows.
template <typename ReadEntry>
bool readList(Cursor& cursor, const char* entryName, ReadEntry entry) {
    while (!cursor.take('}')) {
        if (!entry()) return false;
        if (cursor.take('}')) break;
        if (!cursor.take(','))
            return cursor.fail(std::string("\",\" or \"}\" must follow each ") + entryName);
    }
    return cursor.listEnd();
}

template <typename Real>
bool readNumbers(Cursor& cursor, std::vector<Real>& values) {
    return readList(cursor, "number", [&] {
        Real value = 0;
        if (!cursor.number(value)) return false;
        values.push_back(value);
        return true;
    });
}

// Keyframe numbers from 0, each named once.
bool readSwitches(Cursor& cursor, std::vector<int>& switches) {
    std::unordered_set<int> named;
    return readList(cursor, "keyframe number", [&] {
        const std::string text = cursor.token();
        if (text.empty() || text.size() > 9 ||
            text.find_first_not_of("0123456789") != std::string::npos)
            return cursor.fail(quoted(text) + " is not a keyframe number");
        const int keyframe = std::atoi(text.c_str());
        if (!named.insert(keyframe).second)
            return cursor.fail("keyframe " + std::to_string(keyframe) + " is named twice");
        switches.push_back(keyframe);
        return true;
    });
}

bool readPosition(Cursor& cursor, glm::vec3& p) {
    const char* form = "a position is written glm::vec3(x,y,z)";
    cursor.skipSpaces();
    if (cursor.line.compare(cursor.at, kVec3Start.size(), kVec3Start) != 0)
        return cursor.fail(form);
    cursor.at += kVec3Start.size();
    return cursor.number(p.x) && (cursor.take(',') || cursor.fail(form)) && cursor.number(p.y) &&
           (cursor.take(',') || cursor.fail(form)) && cursor.number(p.z) &&
           (cursor.take(')') || cursor.fail(form));
}

// One line of the positions list, which runs over several lines; done once "};" closes it.
bool readPositions(Cursor& cursor, std::vector<glm::vec3>& positions, bool& done) {
    for (;;) {
        cursor.skipSpaces();
        if (cursor.at == cursor.line.size()) return true;
        if (cursor.take('}')) {
            done = true;
            return cursor.listEnd();
        }
        glm::vec3 p;
        if (!readPosition(cursor, p)) return false;
        positions.push_back(p);
        if (cursor.take('}')) {
            done = true;
            return cursor.listEnd();
        }
        if (!cursor.take(',')) return cursor.fail("\",\" or \"}\" must follow each position");
    }
}

// The part of a printout the next line must be.
enum class Part { None, Positions, Yaws, Pitches, Durations };

const char* missingPart(Part part) {
    switch (part) {
        case Part::Positions: return "its positions list has no end (\"};\")";
        case Part::Yaws: return "no yaws line follows its positions";
        case Part::Pitches: return "no pitches line follows its yaws";
        case Part::Durations: return "no durations line follows its pitches";
        case Part::None: break;
    }
    return "";
}

struct TourReader {
    std::string name;
    std::string error;

    Part expected = Part::None;
    TourFile printout;
    int printoutLine = 0;

    bool haveComplete = false;
    TourFile complete;
    int completeLine = 0;

    int brokenLine = 0;
    Part brokenPart = Part::None;

    std::vector<int> switches;
    int switchesLine = 0;

    bool fail(int line, const std::string& why) {
        error = escapedControls(name) + (line > 0 ? ":" + std::to_string(line) : "") + ": " + why;
        return false;
    }

    void breakOff() {
        if (expected == Part::None) return;
        brokenLine = printoutLine;
        brokenPart = expected;
        expected = Part::None;
    }

    // A list line of the printout: its length must match the positions'.
    template <typename Real>
    bool readListLine(int n, const std::string& line, const std::string& start, const char* what,
                      std::vector<Real>& values) {
        Cursor cursor{line, start.size(), ""};
        if (!readNumbers(cursor, values)) return fail(n, cursor.mistake);
        if (values.size() != printout.positions.size()) {
            return fail(n, std::to_string(values.size()) + " " + what + " for " +
                               std::to_string(printout.positions.size()) + " positions");
        }
        return true;
    }

    // Read as the path holds them (floats, so 1e39 is not finite), then checked as written:
    // 86400.001 is too long, though its float is 86400, and 1e-50 more than 0, though its
    // float is 0.
    bool readDurations(int n, const std::string& line) {
        std::vector<double> written;
        if (!readListLine(n, line, kDurationsStart, "durations", printout.durations) ||
            !readListLine(n, line, kDurationsStart, "durations", written))
            return false;
        for (std::size_t k = 0; k < written.size(); ++k) {
            const double d = written[k];
            const float played = printout.durations[k];
            if (!(d > 0.0 && d <= kLongestTourSegment && played > 0.0f)) {
                std::ostringstream why;
                why << std::setprecision(9) << "keyframe " << k << " lasts " << d << " s"
                    << (d > 0.0 && played == 0.0f ? ", which a float holds as 0" : "")
                    << "; a duration is more than 0 and at most " << kLongestTourSegment
                    << " seconds";
                return fail(n, why.str());
            }
        }
        return true;
    }

    bool readLine(int n, const std::string& line) {
        if (startsWith(line, kPositionsStart)) {
            breakOff();
            printout = TourFile{};
            printoutLine = n;
            expected = Part::Positions;
        } else if (expected == Part::Positions &&
                   !(startsWith(line, kVec3Start) || startsWith(line, "}"))) {
            breakOff();
        }
        switch (expected) {
            case Part::Positions: {
                Cursor cursor{line, n == printoutLine ? kPositionsStart.size() : 0, ""};
                bool done = false;
                if (!readPositions(cursor, printout.positions, done))
                    return fail(n, cursor.mistake);
                if (done) expected = Part::Yaws;
                return true;
            }
            case Part::Yaws:
                if (!startsWith(line, kYawsStart)) break;
                expected = Part::Pitches;
                return readListLine(n, line, kYawsStart, "yaws", printout.yaws);
            case Part::Pitches:
                if (!startsWith(line, kPitchesStart)) break;
                expected = Part::Durations;
                return readListLine(n, line, kPitchesStart, "pitches", printout.pitches);
            case Part::Durations:
                if (!startsWith(line, kDurationsStart)) break;
                expected = Part::None;
                if (!readDurations(n, line)) return false;
                complete = printout;
                completeLine = printoutLine;
                haveComplete = true;
                return true;
            case Part::None: break;
        }
        breakOff();
        if (startsWith(line, kSwitchesStart)) {
            Cursor cursor{line, kSwitchesStart.size(), ""};
            switches.clear();
            switchesLine = n;
            if (!readSwitches(cursor, switches)) return fail(n, cursor.mistake);
        }
        return true;
    }

    bool finish(TourFile& tour) {
        breakOff();
        if (!haveComplete && brokenLine > 0)
            return fail(brokenLine, std::string("incomplete printout: ") + missingPart(brokenPart));
        if (!haveComplete)
            return fail(
                0, "no recorded path in it (no line starts with " + quoted(kPositionsStart) + ")");
        if (complete.positions.empty())
            return fail(completeLine, "the recorded path is empty (Delete records keyframes)");
        for (int k : switches) {
            if (static_cast<std::size_t>(k) >= complete.positions.size()) {
                return fail(switchesLine, "figureSwitches names keyframe " + std::to_string(k) +
                                              ", but the tour's keyframes are 0 to " +
                                              std::to_string(complete.positions.size() - 1));
            }
        }
        tour = complete;
        tour.figureSwitches = switches;
        return true;
    }
};

bool refuseSave(const std::string& path, const std::string& reason) {
    std::cout << "Tour not saved: cannot write " << escapedControls(path) << ": " << reason
              << std::endl;
    return false;
}

bool refuseSave(const std::string& path, int reason) {
    return refuseSave(path, std::strerror(reason));
}

// What is at path when a save must not rename over it, or nothing. A symbolic link is not looked
// through: the rename replaces the link itself.
const char* foreignKind(const std::string& path) {
    std::error_code unknown;
    switch (std::filesystem::symlink_status(path, unknown).type()) {
        case std::filesystem::file_type::directory: return "a directory";
        case std::filesystem::file_type::character: return "a character device";
        case std::filesystem::file_type::block: return "a block device";
        case std::filesystem::file_type::fifo: return "a named pipe";
        case std::filesystem::file_type::socket: return "a socket";
        default: return nullptr;
    }
}

}  // namespace

std::string recordedPathText(const std::vector<glm::vec3>& positions,
                             const std::vector<float>& yaws, const std::vector<float>& pitches) {
    std::ostringstream text;
    text << kPositionsStart;
    for (std::size_t i = 0; i < positions.size(); ++i) {
        if (i > 0) text << ",\n";
        text << "glm::vec3" << formatVec3(positions[i]);
    }
    text << "};\n";
    // Angles in the stream's default form (-90 prints as -90), each followed by "f".
    const auto angles = [&text](const std::string& start, const std::vector<float>& values) {
        text << start;
        for (std::size_t i = 0; i < values.size(); ++i)
            text << (i == 0 ? "" : ", ") << values[i] << "f";
        text << "};\n";
    };
    angles(kYawsStart, yaws);
    angles(kPitchesStart, pitches);
    text << kDurationsStart;
    for (std::size_t i = 0; i < positions.size(); ++i) text << (i == 0 ? "2.0f" : ", 2.0f");
    text << "};\n";
    return text.str();
}

bool parseTourText(const std::string& text, const std::string& name, TourFile& tour,
                   std::string& error) {
    TourReader reader;
    reader.name = name;
    int n = 0;
    for (std::size_t at = startsWith(text, kByteOrderMark) ? kByteOrderMark.size() : 0;
         at < text.size();) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        if (!reader.readLine(++n, trimmed(text, at, end))) {
            error = reader.error;
            return false;
        }
        at = end + 1;
    }
    if (!reader.finish(tour)) {
        error = reader.error;
        return false;
    }
    return true;
}

bool readTourFile(const std::string& path, TourFile& tour, std::string& error) {
    const std::string shown = escapedControls(path);
    // Checked before opening: opening a named pipe would wait for a writer.
    std::error_code missing;
    const std::filesystem::file_status status = std::filesystem::status(path, missing);
    if (missing || !std::filesystem::is_regular_file(status)) {
        error = shown + ": cannot read it: " + (missing ? missing.message() : "not a regular file");
        return false;
    }
    // Checked before reading: the text is held whole while it is read.
    const std::uintmax_t size = std::filesystem::file_size(path, missing);
    if (missing) {
        error = shown + ": cannot read it: " + missing.message();
        return false;
    }
    if (size > kLargestTourFile) {
        error = shown + ": cannot read it: " + std::to_string(size) +
                " bytes; a tour file is at most " + std::to_string(kLargestTourFile) + " bytes";
        return false;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = shown + ": cannot read it: " + std::strerror(errno);
        return false;
    }
    // One copy: a file that grows meanwhile is read up to the size it had.
    std::string text(static_cast<std::size_t>(size), '\0');
    file.read(&text[0], static_cast<std::streamsize>(text.size()));
    if (file.bad()) {
        error = shown + ": cannot read it: " + std::strerror(errno);
        return false;
    }
    text.resize(static_cast<std::size_t>(file.gcount()));
    return parseTourText(text, path, tour, error);
}

void installTour(Camera& viewer, const TourFile& tour) {
    std::vector<std::reference_wrapper<bool>> flags(tour.positions.size(), spareKeyframeFlag);
    for (int k : tour.figureSwitches) flags[k] = frameState.useReflection;
    setPath(viewer, tour.positions, tour.yaws, tour.pitches, tour.durations, flags);
}

bool recordTargetAllowed(const std::string& path, std::string& why) {
    const char* kind = foreignKind(path);
    if (kind == nullptr) return true;
    why = std::string(kind) + ", not a regular file";
    return false;
}

bool saveTourFile(const std::string& path, const std::string& text) {
    // Asked at the last moment, after the slow part: what start-up allowed may have been
    // replaced by a device or a pipe since.
    std::string why;
    const auto stillAllowed = [&] { return recordTargetAllowed(path, why); };
    const int reason = replaceFileAtomically(path, text, ".tour-", stillAllowed);
    if (reason == 0) return true;
    return reason == replaceRefused ? refuseSave(path, why) : refuseSave(path, reason);
}

bool emptySaveReported = false;

bool saveRecording(const std::string& printout, std::size_t keyframes) {
    if (tourRecordFile.empty()) return false;
    if (keyframes > 0) return saveTourFile(tourRecordFile, printout);
    if (emptySaveReported) return false;
    emptySaveReported = true;
    std::cerr << "Tour not saved: no keyframe recorded yet (Delete records one); "
              << escapedControls(tourRecordFile) << " is left as it was" << std::endl;
    return false;
}
