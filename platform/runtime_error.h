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
        std::string text = "File too long\n\"";
        text.append(name);
        text += "\" holds " + std::to_string(size) +
                " bytes, more than the program ever writes there, and is taken for damaged. It "
                "is kept as \"";
        text.append(name);
        text += ".bak\" before a new file takes its place.";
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
