// Writes the finished entries of the program's catalogues (translations/velmora_<language>.ts)
// as a C++ table, which velmora-run is built with: it speaks the user's language without the Qt
// library that reads compiled catalogues. A build tool; nothing of the program runs it.
//
// Usage: velmora_catalogue_table OUTPUT.cpp CATALOGUE.ts...
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::cerr << "velmora_catalogue_table: cannot read " << path << "\n";
        std::exit(1);
    }
    std::ostringstream whole;
    whole << in.rdbuf();
    return whole.str();
}

void appendUtf8(std::string& out, unsigned long codePoint)
{
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

// XML character data with its entities resolved.
std::string unescaped(const std::string& xml)
{
    std::string text;
    for (std::size_t i = 0; i < xml.size(); ++i) {
        if (xml[i] != '&') {
            text += xml[i];
            continue;
        }
        const std::size_t end = xml.find(';', i);
        const std::string entity = xml.substr(i + 1, end - i - 1);
        if (entity == "lt")
            text += '<';
        else if (entity == "gt")
            text += '>';
        else if (entity == "amp")
            text += '&';
        else if (entity == "quot")
            text += '"';
        else if (entity == "apos")
            text += '\'';
        else if (entity.size() > 2 && entity[0] == '#' && entity[1] == 'x')
            appendUtf8(text, std::stoul(entity.substr(2), nullptr, 16));
        else if (entity.size() > 1 && entity[0] == '#')
            appendUtf8(text, std::stoul(entity.substr(1)));
        i = end;
    }
    return text;
}

// The content of the first element `name` in text[from, to), and where it ends; the element's
// opening tag is returned too, for its attributes.
bool element(const std::string& text, const std::string& name, std::size_t& from, std::size_t to,
             std::string& content, std::string& openingTag)
{
    const std::size_t open = text.find("<" + name, from);
    if (open == std::string::npos || open >= to) return false;
    const std::size_t tagEnd = text.find('>', open);
    openingTag = text.substr(open, tagEnd - open + 1);
    if (text[tagEnd - 1] == '/') { // <translation type="unfinished"/>
        content.clear();
        from = tagEnd + 1;
        return true;
    }
    const std::size_t close = text.find("</" + name + ">", tagEnd);
    content = text.substr(tagEnd + 1, close - tagEnd - 1);
    from = close + name.size() + 3;
    return true;
}

// A string literal that holds the bytes exactly: every byte beyond ASCII, and the quote and
// backslash, written as escapes.
std::string literal(const std::string& bytes)
{
    std::string out = "\"";
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F && c != '"' && c != '\\' && c != '?') {
            out += c;
        } else {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\%03o", byte);
            out += escape;
        }
    }
    return out + "\"";
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 2) {
        std::cerr << "usage: velmora_catalogue_table OUTPUT.cpp CATALOGUE.ts...\n";
        return 2;
    }
    std::string table;
    for (int i = 2; i < argc; ++i) {
        const std::string path = argv[i];
        const std::string text = readFile(path);
        // velmora_<language>.ts
        const std::size_t nameStart = path.rfind("velmora_") + 8;
        const std::string language = path.substr(nameStart, path.rfind(".ts") - nameStart);
        std::size_t at = 0;
        std::string context, tag;
        while (element(text, "context", at, text.size(), context, tag)) {
            std::size_t inner = 0;
            std::string name;
            if (!element(context, "name", inner, context.size(), name, tag)) continue;
            std::string message;
            while (element(context, "message", inner, context.size(), message, tag)) {
                std::size_t part = 0;
                std::string source, translation;
                if (!element(message, "source", part, message.size(), source, tag)) continue;
                if (!element(message, "translation", part, message.size(), translation, tag))
                    continue;
                // As lrelease -nounfinished: an unfinished or obsolete entry is left out.
                if (tag.find("type=") != std::string::npos || translation.empty()) continue;
                table += "    {" + literal(language) + ", " + literal(unescaped(name)) + ", " +
                         literal(unescaped(source)) + ", " + literal(unescaped(translation)) +
                         "},\n";
            }
        }
    }
    std::ofstream out(argv[1], std::ios::binary);
    out << "// Written by velmora_catalogue_table from the catalogues; do not edit.\n"
           "#include \"run/catalogues.h\"\n\n"
           "namespace velmora::run {\n\n"
           "std::span<const session::CatalogueEntry> compiledCatalogues()\n{\n"
           "    static const session::CatalogueEntry entries[] = {\n"
        << table
        << "        {nullptr, nullptr, nullptr, nullptr},\n"
           "    };\n"
           "    return {entries, std::size(entries) - 1};\n}\n\n"
           "} // namespace velmora::run\n";
    return out ? 0 : 1;
}
