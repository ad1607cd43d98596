/*
 * Builds argument vectors and starts nothing; a target or file address stays one argument whatever
 * spaces it contains.
 */
#include "platform/desktop_opener.h"

namespace platform {

std::vector<std::string> OpenerCommand(std::string_view target) { return {"xdg-open", std::string(target)}; }

std::vector<std::vector<std::string>> GnomeWallpaperCommands(std::string_view absoluteHostPath) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file://";
    for (const char ch : absoluteHostPath) {
        // Unsigned, so that bytes from 0x80 up give a table index of 0 to 15 when split: 0xE3
        // becomes %E3, and a space (0x20) becomes %20.
        const auto c = static_cast<unsigned char>(ch);
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '/' ||
                           c == '-' || c == '.' || c == '_' || c == '~';
        if (plain) {
            uri += ch;
        } else {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 15];
        }
    }
    const std::string schema = "org.gnome.desktop.background";
    return {{"gsettings", "set", schema, "picture-uri", uri}, {"gsettings", "set", schema, "picture-uri-dark", uri}};
}

}  // namespace platform
