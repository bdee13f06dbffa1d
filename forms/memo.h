#pragma once

#include "forms/control.h"

#include <cstdint>
#include <string>
#include <vector>

namespace velmora::forms {

// How a line's bytes are written: the program's own Windows-1251, or UTF-8 as a device sent it
// (the front end shows each as its characters). A line of the program's own words (a note in
// the log) is Windows-1251 and is shown in the user's language.
enum class LineEncoding : std::uint8_t
{
    Windows1251,
    Utf8,
    ProgramWords,
};

// A multi-line text window. Appending a line tells the observer only about that line, so a
// long log costs O(new text) per append.
class Memo : public Control
{
public:
    Memo(Form& form, Control* parent, std::string name);

    bool focusable() const override { return true; }

    // The window's lines: an appended entry that holds CR LF pairs spans several of them.
    const std::vector<std::string>& lines() const { return lines_; }
    std::size_t lineCount() const { return lines_.size(); }
    // How each line's bytes are written, one entry a line.
    const std::vector<LineEncoding>& encodings() const { return encodings_; }
    LineEncoding encodingOf(std::size_t line) const { return encodings_[line]; }
    // Every line of the entry takes its encoding.
    void append(std::string_view entry, LineEncoding encoding = LineEncoding::Windows1251);
    void clear();
    // Lines without encodings are Windows-1251.
    void setLines(std::vector<std::string> lines, std::vector<LineEncoding> encodings = {});
    // All lines, each ended by CR LF, as the window's text reads.
    std::string joinedText() const;

    bool readOnly() const { return readOnly_; }
    void setReadOnly(bool readOnly);

    Handler onChange;

protected:
    Memo(Form& form, Control* parent, ControlKind kind, std::string name);
    void userEditedText(std::string_view text) override;

private:
    std::vector<std::string> lines_;
    std::vector<LineEncoding> encodings_;
    bool readOnly_ = false;
};

// A log window: a read-only memo that may grow to thousands of lines, which the user reads,
// selects and copies but never edits. Its own kind, so a front end can draw it as a log.
class LogMemo : public Memo
{
public:
    LogMemo(Form& form, Control* parent, std::string name);
};

} // namespace velmora::forms
