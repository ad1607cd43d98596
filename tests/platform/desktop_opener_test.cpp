#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/desktop_opener.h"
#include "support/scoped_environment_variable.h"

namespace {

TEST(DesktopOpener, TheOpenerGetsTheTargetAsItsOneArgument) {
    const std::string target = "https://example.com/a?b=1; rm -rf ~";
    EXPECT_EQ(platform::OpenerCommand(target), (std::vector<std::string>{"xdg-open", target}));
}

TEST(DesktopOpener, TheWallpaperIsAPercentEncodedFileAddressForBothStyles) {
    const auto commands = platform::GnomeWallpaperCommands("/home/p/My Game/壁紙'1.png");
    ASSERT_EQ(commands.size(), 2u);
    const std::string uri = "file:///home/p/My%20Game/%E5%A3%81%E7%B4%99%271.png";
    EXPECT_EQ(commands[0], (std::vector<std::string>{"gsettings", "set", "org.gnome.desktop.background",
                                                     "picture-uri", uri}));
    EXPECT_EQ(commands[1][3], "picture-uri-dark");
    EXPECT_EQ(commands[1][4], uri);
}

TEST(DesktopOpener, ADesktopWithoutAKnownWallpaperSettingIsRefused) {
    ScopedEnvironmentVariable desktop("XDG_CURRENT_DESKTOP", "KDE");
    EXPECT_FALSE(platform::GetDesktopOpener().SetWallpaper("wall.png"));
}

}  // namespace
