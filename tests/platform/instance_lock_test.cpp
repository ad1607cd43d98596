#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "platform/fake/fake_instance_locks.h"
#include "platform/instance_lock.h"

namespace {

using platform::InstanceLockResult;

// Unique per test process, so suites running side by side do not meet.
std::string UniqueName(const std::string& tail) {
    static const std::string prefix = "Vemra test " + std::to_string(std::random_device{}()) + " ";
    return prefix + tail;
}

TEST(InstanceLocks, SecondCreationFindsTheNameTakenUntilReleased) {
    auto& locks = platform::GetInstanceLocks();
    const std::string name = UniqueName(" \x82\xA0/../x");  // a CP932 byte pair and path-like bytes
    ASSERT_EQ(locks.Create(name), InstanceLockResult::Created);
    EXPECT_EQ(locks.Create(name), InstanceLockResult::AlreadyExists);
    EXPECT_EQ(locks.Create(name + " ConfigLauncher"), InstanceLockResult::Created);
    locks.Release(name + " ConfigLauncher");
    locks.Release(name);
    EXPECT_EQ(locks.Create(name), InstanceLockResult::Created);
    locks.Release(name);
}

TEST(InstanceLocks, LongNamesThatDifferOnlyAtTheEndAreDistinct) {
    auto& locks = platform::GetInstanceLocks();
    const std::string base = UniqueName(std::string(200, 'n'));
    ASSERT_EQ(locks.Create(base + "a"), InstanceLockResult::Created);
    EXPECT_EQ(locks.Create(base + "b"), InstanceLockResult::Created);
    EXPECT_EQ(locks.Create(base + "a"), InstanceLockResult::AlreadyExists);
    locks.Release(base + "a");
    locks.Release(base + "b");
}

// Run as a child process by the test below: tries the name it is given and
// exits with 10 + the result, keeping whatever it created until it exits.
TEST(InstanceLocksChild, TryName) {
    const char* name = std::getenv("VEMRA_LOCK_CHILD_NAME");
    if (!name) GTEST_SKIP() << "only run as a child";
    std::exit(10 + static_cast<int>(platform::GetInstanceLocks().Create(name)));
}

int RunChild(const std::string& name) {
    const std::string exe = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string command = "VEMRA_LOCK_CHILD_NAME='" + name + "' '" + exe +
                                "' --gtest_filter=InstanceLocksChild.TryName >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    return (status >> 8) & 0xFF;  // the exit code, as the shell reports it
}

TEST(InstanceLocks, AnotherProcessIsRefusedAndItsNameDiesWithIt) {
    auto& locks = platform::GetInstanceLocks();
    const std::string held = UniqueName(" held");
    ASSERT_EQ(locks.Create(held), InstanceLockResult::Created);
    EXPECT_EQ(RunChild(held), 10 + static_cast<int>(InstanceLockResult::AlreadyExists));
    locks.Release(held);

    // The child takes the name and ends without releasing it.
    const std::string orphan = UniqueName(" orphan");
    EXPECT_EQ(RunChild(orphan), 10 + static_cast<int>(InstanceLockResult::Created));
    EXPECT_EQ(locks.Create(orphan), InstanceLockResult::Created);
    locks.Release(orphan);
}

TEST(FakeInstanceLocks, NamesHeldElsewhereAreTaken) {
    platform::ScopedFakeInstanceLocks fake;
    fake->heldElsewhere.insert("Vemra Game ConfigLauncher");
    auto& locks = platform::GetInstanceLocks();
    EXPECT_EQ(locks.Create("Vemra Game ConfigLauncher"), InstanceLockResult::AlreadyExists);
    EXPECT_EQ(locks.Create("Vemra Game"), InstanceLockResult::Created);
    EXPECT_EQ(locks.Create("Vemra Game"), InstanceLockResult::AlreadyExists);
}

}  // namespace
