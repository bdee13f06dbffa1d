#pragma once

#include <optional>
#include <string>
#include <vector>

namespace velmora::session {

// One test case of a run: a script's test() or a command file's line.
struct TestCase
{
    std::string name;
    double seconds = 0;
    std::optional<std::string> failure; // why it failed, one line; none: it passed
    std::string details;                // more about the failure (a traceback, what came)
};

// The test cases of a run, in order, and their JUnit XML report.
class TestResults
{
public:
    void add(TestCase testCase) { cases_.push_back(std::move(testCase)); }
    const std::vector<TestCase>& cases() const { return cases_; }
    std::size_t failures() const;

    // The report as JUnit XML: one test suite named `suite` (the script or the command file),
    // its time and its start (ISO 8601, local time), and one test case each. Texts are UTF-8.
    std::string junitXml(const std::string& suite, double seconds,
                         const std::string& timestamp) const;
    // Writes the report to the file, replacing it; throws the runtime's file error.
    void writeJunit(const std::string& path, const std::string& suite, double seconds,
                    const std::string& timestamp) const;

private:
    std::vector<TestCase> cases_;
};

} // namespace velmora::session
