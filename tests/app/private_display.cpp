/*
 * Starts the test program again for the current test alone, under xvfb-run, and makes the child's
 * exit status this test's result. The caller runs its body only on true, which the child gets.
 */
#include "private_display.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

constexpr const char* kChildVariable = "VEMRA_APP_PRIVATE_DISPLAY";

}  // namespace

bool RunsOnPrivateDisplay() {
    // The variable marks the child; without this check it would start another child, and so on.
    if (std::getenv(kChildVariable)) return true;
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) {
        ADD_FAILURE() << "xvfb-run is missing (deps.sh installs it)";
        return false;
    }
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string filter = std::string(info->test_suite_name()) + "." + info->name();
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    // The process's number keeps the log apart from those of the same test
    // run at the same time by other processes (other builds, other folders).
    const std::string process = std::filesystem::read_symlink("/proc/self").filename().string();
    const std::filesystem::path log =
        std::filesystem::temp_directory_path() / ("vemra-private-display-" + filter + "-" + process + ".log");
    // Written before the command, the variable is set for the child only; -a picks a free display
    // number.
    const std::string command = std::string(kChildVariable) + "=1 xvfb-run -a -s '-screen 0 1280x1024x24' '" + self +
                                "' --gtest_filter='" + filter + "' > '" + log.string() + "' 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(status, 0) << text.str();
    // Takes an error code so that a log that cannot be removed throws nothing.
    std::error_code error;
    std::filesystem::remove(log, error);
    return false;
}
