#include "Runtime/Core/Log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// With FISH_TEST_LOG_DIR set, every test writes all its log lines to
// <dir>/<suite>.<test>.log, so two builds' runs can be compared line by line.
class LogPerTest final : public ::testing::EmptyTestEventListener {
public:
    explicit LogPerTest(std::string folder) : folder_(std::move(folder)) {}
    void OnTestStart(const ::testing::TestInfo& info) override {
        std::string name = std::string(info.test_suite_name()) + "." + info.name();
        for (char& c : name)
            if (c == '/')
                c = '_';
        rt::Log::OpenFile(folder_ + "/" + name + ".log");
    }
    void OnTestEnd(const ::testing::TestInfo&) override { rt::Log::CloseFile(); }

private:
    std::string folder_;
};

} // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Tests read the log through captures; the console stays quiet.
    rt::Log::SetConsoleEnabled(false);
    if (const char* folder = std::getenv("FISH_TEST_LOG_DIR"))
        ::testing::UnitTest::GetInstance()->listeners().Append(new LogPerTest(folder));
    return RUN_ALL_TESTS();
}
