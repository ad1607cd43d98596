#include <errno.h>
#include <iconv.h>

#include <cstdio>

#include "platform/text_encoding.h"

namespace platform {
namespace {

// glibc's "CP932" is Microsoft's table: 0x815F is U+FF3C, 0x8160 is U+FF5E and
// the NEC and IBM rows convert, which "SHIFT_JIS" does not do.
constexpr const char* kCp932 = "CP932";
constexpr const char* kUtf8 = "UTF-8";

// One converter per thread and direction: iconv descriptors carry state, and
// opening one per call would cost more than most conversions.
class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
        if (cd_ == reinterpret_cast<iconv_t>(-1)) {
            std::fprintf(stderr, "[platform] iconv cannot convert %s to %s\n", from, to);
        }
    }
    ~Converter() {
        if (ok()) iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // Converts everything; `skip` says how many input bytes to replace with
    // '?' (or to leave out, unless `replace`) when the input at its argument
    // does not convert.
    template <typename Skip>
    std::string Convert(std::string_view in, Skip skip, bool replace = true) {
        std::string out;
        if (in.empty()) return out;
        if (!ok()) {
            // Keep ASCII readable rather than returning nothing.
            for (char c : in) {
                if (static_cast<unsigned char>(c) < 0x80) {
                    out.push_back(c);
                } else if (replace) {
                    out.push_back('?');
                }
            }
            return out;
        }
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        out.reserve(in.size() * 3 / 2 + 4);
        char buffer[1024];
        char* src = const_cast<char*>(in.data());
        size_t srcLeft = in.size();
        while (srcLeft > 0) {
            char* dst = buffer;
            size_t dstLeft = sizeof buffer;
            const size_t r = iconv(cd_, &src, &srcLeft, &dst, &dstLeft);
            const int err = errno;
            out.append(buffer, static_cast<size_t>(dst - buffer));
            if (r != static_cast<size_t>(-1)) continue;
            if (err == E2BIG) continue;
            // EILSEQ or EINVAL (a sequence cut off at the end): replace and go on.
            const size_t n = skip(std::string_view(src, srcLeft));
            if (replace) out.push_back('?');
            src += n;
            srcLeft -= n;
            iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        }
        return out;
    }

private:
    iconv_t cd_;
};

size_t SkipCp932(std::string_view rest) {
    return Cp932CharLength(rest, 0);
}

size_t SkipUtf8(std::string_view rest) {
    const auto lead = static_cast<unsigned char>(rest[0]);
    size_t n = 1;
    if (lead >= 0xF0 && lead <= 0xF4) {
        n = 4;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        n = 3;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        n = 2;
    }
    // Take only the continuation bytes that are there.
    size_t taken = 1;
    while (taken < n && taken < rest.size() &&
           (static_cast<unsigned char>(rest[taken]) & 0xC0) == 0x80) {
        ++taken;
    }
    return taken;
}

}  // namespace

std::string Cp932ToUtf8(std::string_view cp932) {
    thread_local Converter converter(kUtf8, kCp932);
    return converter.Convert(cp932, SkipCp932);
}

std::string Utf8ToCp932(std::string_view utf8) {
    thread_local Converter converter(kCp932, kUtf8);
    return converter.Convert(utf8, SkipUtf8);
}

std::string Utf8ToCp932Dropping(std::string_view utf8) {
    thread_local Converter converter(kCp932, kUtf8);
    return converter.Convert(utf8, SkipUtf8, false);
}

}  // namespace platform
