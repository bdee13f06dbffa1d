/*
 * Builds a JUnit XML report from the recorded test cases and writes it to a file. junitXml puts
 * every case inside one testsuite wrapped in a testsuites element, and both carry the same tests
 * and failures counts. failures() counts the cases that hold a failure reason, while errors and
 * skipped are written as the literal 0. writeJunit renders the whole text before opening the file,
 * then writes it in a single fwrite.
 */
#include "session/test_results.h"

#include "platform/runtime_error.h"
#include "session/escaped.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>

namespace velmora::session {

namespace {

std::string seconds(double value)
{
    char written[32];
    // Three decimals, so 1.5 becomes "1.500".
    std::snprintf(written, sizeof written, "%.3f", value);
    return written;
}

} // namespace

std::size_t TestResults::failures() const
{
    return static_cast<std::size_t>(std::count_if(
        cases_.begin(), cases_.end(), [](const TestCase& c) { return c.failure.has_value(); }));
}

std::string TestResults::junitXml(const std::string& suite, double totalSeconds,
                                  const std::string& timestamp) const
{
    const std::string counts = " tests=\"" + std::to_string(cases_.size()) + "\" failures=\"" +
                               std::to_string(failures()) + "\" errors=\"0\"";
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    xml +=
        "<testsuites name=\"velmora-run\"" + counts + " time=\"" + seconds(totalSeconds) + "\">\n";
    xml += "  <testsuite name=\"" + xmlText(suite) + "\"" + counts + " skipped=\"0\" time=\"" +
           seconds(totalSeconds) + "\" timestamp=\"" + xmlText(timestamp) + "\">\n";
    for (const TestCase& c : cases_) {
        // The classname repeats the suite name, so every case is grouped under its script or
        // command file.
        xml += "    <testcase name=\"" + xmlText(c.name) + "\" classname=\"" + xmlText(suite) +
               "\" time=\"" + seconds(c.seconds) + "\"";
        // A passing case closes itself as an empty element; a failed one holds its one-line reason
        // as the message attribute and its details as the element text.
        if (!c.failure) {
            xml += "/>\n";
            continue;
        }
        xml += ">\n      <failure message=\"" + xmlText(*c.failure) + "\">" + xmlText(c.details) +
               "</failure>\n    </testcase>\n";
    }
    xml += "  </testsuite>\n</testsuites>\n";
    return xml;
}

void TestResults::writeJunit(const std::string& path, const std::string& suite, double totalSeconds,
                             const std::string& timestamp) const
{
    const std::string xml = junitXml(suite, totalSeconds, timestamp);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) throwFileError(errno);
    const bool written = std::fwrite(xml.data(), 1, xml.size(), file) == xml.size();
    // The write's errno is saved here because fclose may overwrite it.
    const int error = errno;
    // A close error is thrown only when the write succeeded; when the write failed, its own saved
    // error is thrown instead.
    if (std::fclose(file) != 0 && written) throwFileError(errno);
    if (!written) throwFileError(error);
}

} // namespace velmora::session
