#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace velmora {

// The failures a user is told about in a message box. They are thrown where the failure
// happens and caught once, at the event boundary (forms/event_boundary.h), which shows
// text() and ends the handler that was running.
class RuntimeError : public std::runtime_error
{
public:
    explicit RuntimeError(const std::string& text) : std::runtime_error(text) {}
    std::string text() const { return what(); }
};

class FileNotFound : public RuntimeError
{
public:
    FileNotFound() : RuntimeError("File not found") {}
};

class FileAccessDenied : public RuntimeError
{
public:
    FileAccessDenied() : RuntimeError("File access denied") {}
    // With a second line that says what to do: `advice`.
    explicit FileAccessDenied(std::string_view advice) : RuntimeError(withAdvice(advice)) {}

private:
    static std::string withAdvice(std::string_view advice)
    {
        std::string text = "File access denied\n";
        text += advice;
        return text;
    }
};

class ReadBeyondEndOfFile : public RuntimeError
{
public:
    ReadBeyondEndOfFile() : RuntimeError("Read beyond end of file") {}
};

// The second line of FileTooLong: "%1" is the file's name, "%2" its size. Windows-1251 bytes,
// since this layer has no conversion: "\"%1\" занимает %2 байт, больше, чем программа туда
// когда-либо записывает, и считается повреждённым. Он сохраняется как \"%1.bak\", прежде чем его
// место займёт новый файл."
inline constexpr std::string_view kFileTooLongDetail =
    "\"%1\" \xE7\xE0\xED\xE8\xEC\xE0\xE5\xF2 %2 \xE1\xE0\xE9\xF2, "
    "\xE1\xEE\xEB\xFC\xF8\xE5, \xF7\xE5\xEC \xEF\xF0\xEE\xE3\xF0\xE0"
    "\xEC\xEC\xE0 \xF2\xF3\xE4\xE0 \xEA\xEE\xE3\xE4\xE0-\xEB\xE8\xE1"
    "\xEE \xE7\xE0\xEF\xE8\xF1\xFB\xE2\xE0\xE5\xF2, \xE8 \xF1\xF7\xE8"
    "\xF2\xE0\xE5\xF2\xF1\xFF \xEF\xEE\xE2\xF0\xE5\xE6\xE4\xB8\xED"
    "\xED\xFB\xEC. \xCE\xED \xF1\xEE\xF5\xF0\xE0\xED\xFF\xE5\xF2\xF1"
    "\xFF \xEA\xE0\xEA \"%1.bak\", \xEF\xF0\xE5\xE6\xE4\xE5 \xF7\xE5"
    "\xEC \xE5\xE3\xEE \xEC\xE5\xF1\xF2\xEE \xE7\xE0\xE9\xEC\xB8\xF2"
    " \xED\xEE\xE2\xFB\xE9 \xF4\xE0\xE9\xEB.";

// A state file far longer than any the program writes (a disk error, a truncate, another
// program's file by that name): it is taken for damaged. The second line names the file and
// says what becomes of it.
class FileTooLong : public RuntimeError
{
public:
    FileTooLong(std::string_view name, std::uintmax_t size) : RuntimeError(describe(name, size)) {}

private:
    static std::string describe(std::string_view name, std::uintmax_t size)
    {
        std::string text = "File too long\n";
        std::string_view rest = kFileTooLongDetail;
        for (auto at = rest.find('%'); at != std::string_view::npos && at + 1 < rest.size();
             at = rest.find('%')) {
            text.append(rest.substr(0, at));
            if (rest[at + 1] == '1') text.append(name);
            if (rest[at + 1] == '2') text += std::to_string(size);
            rest.remove_prefix(at + 2);
        }
        text.append(rest);
        return text;
    }
};

class DiskFull : public RuntimeError
{
public:
    DiskFull() : RuntimeError("Disk full") {}
};

class IoError : public RuntimeError
{
public:
    explicit IoError(int code) : RuntimeError("I/O error " + std::to_string(code)), code_(code) {}
    int code() const { return code_; }

private:
    int code_;
};

// Text that should have been a whole number.
class ConvertError : public RuntimeError
{
public:
    explicit ConvertError(std::string_view text) : RuntimeError(describe(text)) {}

private:
    static std::string describe(std::string_view text)
    {
        std::string message(1, '\'');
        message.append(text);
        message.append("' is not a valid integer value");
        return message;
    }
};

// The one place where a system error number becomes the user's words.
[[noreturn]] void throwFileError(int errnoValue);

} // namespace velmora
