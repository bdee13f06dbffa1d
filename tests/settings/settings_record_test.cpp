// The settings record's bytes, without a window: field by field, the port's two places, and
// files that are short, long or damaged.
#include "settings/settings_record.h"

#include "platform/runtime_error.h"

#include <gtest/gtest.h>

namespace velmora::settings {
namespace {

// Reads four bytes from at, low byte first, as a little-endian 32-bit value, so the checks do not
// depend on the host's byte order.
std::uint32_t int32At(const std::string& bytes, std::size_t at)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value |= std::uint32_t{static_cast<unsigned char>(bytes[at + i])} << (8 * i);
    return value;
}

// Sets every field away from its blank value, with edge values included. stopBitsIndex is 255,
// which fills its byte, rxTimeoutMs is negative, and commandLine is exactly 250 characters, its
// field's full size.
SettingsRecord everyFieldSet()
{
    SettingsRecord r;
    r.lastPort = "/dev/ttyUSB3";
    r.baudRateIndex = 7;
    r.dataBitsIndex = 2;
    r.stopBitsIndex = 255;
    r.autoConnect = true;
    r.rxTimeoutMs = -15;
    r.logFilter = "OK\xC4\xE0"; // Windows-1251 "OKДа"
    r.logFontSize = 14;
    r.background = 0x0000FF00;
    r.textColor = 0xFF000008;
    r.timeStamps = true;
    r.displayMode = 2;
    r.sendMode = 4;
    r.periodMs = 250;
    r.sendOnConnection = true;
    r.commandLine = std::string(250, 'c');
    r.tail = "$0D$0A";
    r.macroButtonsShowNames = false;
    return r;
}

// A default record encodes to 788 zero bytes and no trailer.
TEST(SettingsRecordTest, TheBlankRecordIs788ZeroBytes)
{
    EXPECT_EQ(encodeSettings(SettingsRecord{}), std::string(788, '\0'));
}

TEST(SettingsRecordTest, EveryFieldLiesAtItsOffsetAndComesBack)
{
    const SettingsRecord r = everyFieldSet();
    const std::string bytes = encodeSettings(r);
    ASSERT_GE(bytes.size(), 788u);

    // Only COM1..COM9 go into the first four bytes (see the port tests below). /dev/ttyUSB3
    // travels in the trailer instead.
    EXPECT_EQ(bytes.substr(0, 4), std::string(4, '\0')); // a path does not fit the four bytes
    EXPECT_EQ(bytes[4], 7);
    EXPECT_EQ(bytes[5], 2);
    EXPECT_EQ(static_cast<unsigned char>(bytes[6]), 255);
    EXPECT_EQ(bytes[7], 1);
    // -15 is stored as two's complement, 0xFFFFFFF1.
    EXPECT_EQ(int32At(bytes, 8), 0xFFFFFFF1u);
    // Each text field is a length byte followed by its characters. Here the filter's length 4 sits
    // at byte 12 and its bytes start at 13. Its 250-byte field ends before byte 263.
    EXPECT_EQ(bytes[12], 4);
    EXPECT_EQ(bytes.substr(13, 4), "OK\xC4\xE0");
    EXPECT_EQ(bytes[263], 0);
    // Three 32-bit values follow from byte 264: font size, background and text colour.
    EXPECT_EQ(int32At(bytes, 264), 14u);
    EXPECT_EQ(int32At(bytes, 268), 0x0000FF00u);
    EXPECT_EQ(int32At(bytes, 272), 0xFF000008u);
    EXPECT_EQ(bytes[276], 1);
    EXPECT_EQ(bytes[277], 2);
    EXPECT_EQ(bytes[278], 4);
    EXPECT_EQ(bytes[279], 0);
    EXPECT_EQ(int32At(bytes, 280), 250u);
    EXPECT_EQ(bytes[284], 1);
    // The command line's length byte is at 285 and its text fills 286..535. The tail's length is
    // at 536 and its text starts at 537. The last byte, 787, is the macro-names flag, false here.
    EXPECT_EQ(static_cast<unsigned char>(bytes[285]), 250);
    EXPECT_EQ(bytes.substr(286, 250), std::string(250, 'c'));
    EXPECT_EQ(bytes[536], 6);
    EXPECT_EQ(bytes.substr(537, 6), "$0D$0A");
    EXPECT_EQ(bytes[787], 0);

    // Decoding gives back an equal record, so every field survives the round trip.
    EXPECT_EQ(decodeSettings(bytes), r);
}

// Texts keep their first 250 characters. The 200 a's and 100 b's come back as 200 a's and 50 b's.
TEST(SettingsRecordTest, TextsLongerThanTheirFieldsKeepTheirFirst250Characters)
{
    SettingsRecord r;
    r.commandLine = std::string(200, 'a') + std::string(100, 'b');
    r.logFilter = std::string(251, 'f');
    r.tail = std::string(400, 't');
    const SettingsRecord back = decodeSettings(encodeSettings(r));
    EXPECT_EQ(back.commandLine, std::string(200, 'a') + std::string(50, 'b'));
    EXPECT_EQ(back.logFilter, std::string(250, 'f'));
    EXPECT_EQ(back.tail, std::string(250, 't'));
}

// Any non-empty port adds a fixed 260 bytes after the record, whatever the name's length. The
// section starts with the tag PORT and holds the full name. COM12 is five characters and does not
// fit the four bytes, so those stay zero. 255 characters is the longest name kept.
TEST(SettingsRecordTest, ThePortIsCarriedWholeAfterTheRecordAndAsComNInItsFourBytes)
{
    struct Case
    {
        std::string port;
        std::string fourBytes;
        std::size_t fileSize;
    };
    const Case cases[] = {
        {"", std::string(4, '\0'), 788},
        {"COM5", "COM5", 788 + 260},
        {"COM12", std::string(4, '\0'), 788 + 260},
        {"/dev/ttyUSB3", std::string(4, '\0'), 788 + 260},
        {"/dev/ttyACM0", std::string(4, '\0'), 788 + 260},
        {"/dev/ttyS0", std::string(4, '\0'), 788 + 260},
        {"ttyUSB0", std::string(4, '\0'), 788 + 260},
        {"/tmp/ttyA", std::string(4, '\0'), 788 + 260},
        {std::string(255, 'p'), std::string(4, '\0'), 788 + 260},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.port);
        SettingsRecord r;
        r.lastPort = c.port;
        const std::string bytes = encodeSettings(r);
        EXPECT_EQ(bytes.size(), c.fileSize);
        EXPECT_EQ(bytes.substr(0, 4), c.fourBytes);
        EXPECT_EQ(decodeSettings(bytes).lastPort, c.port);
    }
}

// 256 characters exceed the trailer's room. No trailer is written and the four bytes stay zero, so
// the port is lost.
TEST(SettingsRecordTest, ANameTooLongForTheTrailerIsNotKept)
{
    SettingsRecord r;
    r.lastPort = std::string(256, 'p');
    EXPECT_EQ(encodeSettings(r), std::string(788, '\0'));
}

// Without a trailer, the four bytes count as a port only when they are COM followed by 1..9. Lower
// case, COM0, a NUL fourth byte or any other bytes give an empty port.
TEST(SettingsRecordTest, WithoutATrailerOnlyComOneToNineInTheFourBytesNamesAPort)
{
    struct Case
    {
        std::string fourBytes;
        std::string port;
    };
    const Case cases[] = {
        {"COM7", "COM7"},
        {std::string("\xC4\xF2\xA3\x01", 4), ""}, // whatever another program left there
        {std::string("COM\0", 4), ""},
        {"COM0", ""},
        {"com3", ""},
        {std::string(4, '\0'), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.port);
        std::string bytes(788, '\0');
        bytes.replace(0, 4, c.fourBytes);
        EXPECT_EQ(decodeSettings(bytes).lastPort, c.port);
    }
}

// Trailing bytes that are not a whole port section leave the port empty. That covers arbitrary
// text, a section one byte short, and a section whose tag is PORX.
TEST(SettingsRecordTest, BytesAfterTheRecordThatAreNoWholeTrailerAreIgnored)
{
    SettingsRecord r;
    r.lastPort = "/dev/ttyACM0";
    const std::string whole = encodeSettings(r);
    const std::string record = whole.substr(0, 788);
    const std::string cases[] = {
        record + "junk after the record",
        whole.substr(0, whole.size() - 1),
        record + "PORX" + whole.substr(792),
    };
    for (const std::string& bytes : cases)
        EXPECT_EQ(decodeSettings(bytes).lastPort, "");
}

// The trailer's sections: the port first, where earlier versions look for it, then the rate
// typed into the baud box; each only when it holds something.
TEST(SettingsRecordTest, ATypedRateIsCarriedInItsOwnSectionAfterThePort)
{
    // 255 as the index goes with a rate typed into the box. It is written as a section of tag, one
    // length byte and that many bytes: BAUD, 6, "250000".
    SettingsRecord r;
    r.baudRateIndex = 255;
    r.typedBaudRate = "250000";
    const std::string withoutPort = encodeSettings(r);
    EXPECT_EQ(withoutPort.substr(788), std::string("BAUD\x06") + "250000");
    EXPECT_EQ(decodeSettings(withoutPort), r);

    r.lastPort = "/dev/ttyUSB0";
    const std::string withPort = encodeSettings(r);
    // The 260-byte port section comes first, then BAUD's 5 header bytes and 6 digits.
    ASSERT_EQ(withPort.size(), 788u + 260 + 5 + 6);
    EXPECT_EQ(withPort.substr(788, 4), "PORT");
    EXPECT_EQ(withPort.substr(788 + 260), std::string("BAUD\x06") + "250000");
    EXPECT_EQ(decodeSettings(withPort), r);

    // A 300-digit typed rate is cut to 250, like the other texts.
    r.typedBaudRate = std::string(300, '9');
    EXPECT_EQ(decodeSettings(encodeSettings(r)).typedBaudRate, std::string(250, '9'));
}

// A later version may add sections: they are skipped by their length. A section cut short by
// the end of the file ends the reading there; what came before it stands.
TEST(SettingsRecordTest, UnknownSectionsAreSkippedAndACutOneEndsTheTrailer)
{
    // NEXT sections are skipped by their length byte, whether they come before or after BAUD. A
    // NEXT that claims 9 bytes after BAUD runs past the end, and BAUD stays read. Before BAUD,
    // those 9 bytes take "abc" plus the first six bytes of the 10-byte BAUD section. The leftover
    // "4880" is no whole section, so the rate stays empty.
    const std::string record(788, '\x00');
    const std::string baud = std::string("BAUD\x05") + "74880";
    struct Case
    {
        std::string trailer;
        std::string typedBaudRate;
    };
    const Case cases[] = {
        {std::string("NEXT\x03") + "abc" + baud, "74880"},
        {baud + std::string("NEXT\x03") + "abc", "74880"},
        {baud + std::string("NEXT\x09") + "abc", "74880"},
        {std::string("NEXT\x09") + "abc" + baud, ""},
        {baud.substr(0, baud.size() - 1), ""},
        {std::string("BAUD\x00", 5), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trailer);
        EXPECT_EQ(decodeSettings(record + c.trailer).typedBaudRate, c.typedBaudRate);
    }
}

// Parity, flow control, DTR and RTS: a section of four codes, written only when any differs from
// the transparent link. A code beyond the known ones reads as the transparent link's; bytes a
// later version adds after the four are passed over.
TEST(SettingsRecordTest, TheLineOptionsAreASectionOfFourCodes)
{
    SettingsRecord r;
    r.lineOptions = {.parity = Parity::Even,
                     .flowControl = FlowControl::RtsCts,
                     .dtr = LineHold::Pulse,
                     .rts = LineHold::Active};
    const std::string bytes = encodeSettings(r);
    // The tag LINE and length 4 are followed by parity, flow control, DTR and RTS: Even is 2,
    // RtsCts is 1, Pulse is 2 and Active is 1.
    EXPECT_EQ(bytes.substr(788), std::string("LINE\x04\x02\x01\x02\x01", 9));
    EXPECT_EQ(decodeSettings(bytes), r);

    // All-default options write no LINE section.
    EXPECT_EQ(encodeSettings(SettingsRecord{}).size(), 788u);

    const std::string record(788, '\0');
    // A section of six bytes gives codes 4, 2, 0 and 2, which read as Space, XonXoff, Inactive and
    // Pulse. The two 0xFF bytes after them are passed over.
    const LineOptions fromLater =
        decodeSettings(record + std::string("LINE\x06\x04\x02\x00\x02\xFF\xFF", 11)).lineOptions;
    EXPECT_EQ(fromLater, (LineOptions{.parity = Parity::Space,
                                      .flowControl = FlowControl::XonXoff,
                                      .dtr = LineHold::Inactive,
                                      .rts = LineHold::Pulse}));
    // Codes 5, 3, 3 and 9 are each beyond the known ones, so each field keeps its default.
    const LineOptions unknownCodes =
        decodeSettings(record + std::string("LINE\x04\x05\x03\x03\x09", 9)).lineOptions;
    EXPECT_EQ(unknownCodes, LineOptions{});
    // A section of one code sets only the parity, 1 being Odd. The missing codes keep their
    // defaults.
    const LineOptions shorter = decodeSettings(record + std::string("LINE\x01\x01", 6)).lineOptions;
    EXPECT_EQ(shorter, LineOptions{.parity = Parity::Odd});
}

TEST(SettingsRecordTest, ThePlotWindowsSectionIsKeptAsItsBytesAfterTheOthers)
{
    SettingsRecord r;
    r.lineOptions.parity = Parity::Odd;
    // The plot bytes, a NUL and 0xFF included, are written as they are in a PLOT section of length
    // 7, after the LINE section.
    r.plotSection = std::string("\x00\x01PLOT\xFF", 7);
    const std::string bytes = encodeSettings(r);
    EXPECT_EQ(bytes.substr(788), std::string("LINE\x04\x01\x00\x00\x00", 9) +
                                     std::string("PLOT\x07\x00\x01PLOT\xFF", 12));
    EXPECT_EQ(decodeSettings(bytes), r);

    // A reader that does not know the section passes over it to the next.
    const std::string record(788, '\0');
    // A PLOT section of length 2 is read and then followed to the BAUD section after it.
    const SettingsRecord after = decodeSettings(record + std::string("PLOT\x02xyBAUD\x03") + "300");
    EXPECT_EQ(after.plotSection, "xy");
    EXPECT_EQ(after.typedBaudRate, "300");
}

// Length bytes above 250 are read as 250: the filter's 255, the command line's 251 and the tail's
// 255. The tail's 250 bytes from 537 end at 786.
TEST(SettingsRecordTest, ALengthByteAboveItsFieldIsReadCutToTheField)
{
    std::string bytes(788, 'x');
    bytes[12] = static_cast<char>(255);  // the filter
    bytes[285] = static_cast<char>(251); // the command line
    bytes[536] = static_cast<char>(255); // the tail, whose field ends one byte before the record
    const SettingsRecord r = decodeSettings(bytes);
    EXPECT_EQ(r.logFilter, std::string(250, 'x'));
    EXPECT_EQ(r.commandLine, std::string(250, 'x'));
    EXPECT_EQ(r.tail, std::string(250, 'x'));
}

// 0x80 in each flag byte (7, 276, 284 and 787) reads as true.
TEST(SettingsRecordTest, AnyNonZeroFlagByteIsOn)
{
    std::string bytes(788, '\0');
    for (const std::size_t flag : {7, 276, 284, 787})
        bytes[flag] = static_cast<char>(0x80);
    const SettingsRecord r = decodeSettings(bytes);
    EXPECT_TRUE(r.autoConnect);
    EXPECT_TRUE(r.timeStamps);
    EXPECT_TRUE(r.sendOnConnection);
    EXPECT_TRUE(r.macroButtonsShowNames);
}

// Input shorter than 788 bytes throws ReadBeyondEndOfFile. Exactly 788 bytes decodes.
TEST(SettingsRecordTest, AShortFileIsReadBeyondItsEnd)
{
    for (const std::size_t size : {0, 100, 787}) {
        SCOPED_TRACE(size);
        EXPECT_THROW(decodeSettings(std::string(size, '\0')), ReadBeyondEndOfFile);
    }
    EXPECT_NO_THROW(decodeSettings(std::string(788, '\0')));
}

} // namespace
} // namespace velmora::settings
