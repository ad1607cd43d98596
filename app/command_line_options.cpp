/*
 * Turns the program's arguments into a CommandLineOptions and builds the texts for --help and
 * --version. One pass sorts the arguments into flags, checked values and leftovers for the game.
 * Rules that tie two options together are tested after that pass, so their order on the line does
 * not matter. A mistake does not stop the parse: the first message is kept, and the action is
 * settled last, help before version before mistake. Nothing is printed here; the texts and the
 * action go back to the caller.
 */
#include "app/command_line_options.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "platform/input_schedule.h"
#include "platform/scan_codes.h"

namespace {

constexpr std::string_view kVersion = "0.1.0";
// One day: 24 * 60 * 60.
constexpr uint32_t kMaxHeadlessSeconds = 86400;

// The whole text must be a plain decimal number: "12x" stops at the x and fails, "-1" and "+5" are
// refused because from_chars takes no sign here, and a number too big for 32 bits comes back as an
// error. `value` may be overwritten even when the result is false ("12x" leaves 12), so use it
// only after true.
bool Number(std::string_view text, uint32_t minimum, uint32_t maximum, uint32_t& value) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return !text.empty() && error == std::errc() && stop == end && value >= minimum && value <= maximum;
}

// Callers pass the limits they gave Number, which keeps the message and the check in step.
std::string Range(uint32_t minimum, uint32_t maximum) {
    return "a number from " + std::to_string(minimum) + " to " + std::to_string(maximum);
}

// The key names as the schedule takes them, wrapped to the usage's width.
std::string KeyNameList() {
    // These three spaces and the one put before each name indent the list by four columns.
    std::string out, line = "   ";
    for (int32_t usage = 0; usage < 256; ++usage) {
        const std::string_view name = platform::UsbUsageName(usage);
        if (name.empty()) continue;
        // The 1 is the space before the name. With 70 characters in the line, a name of 8 would
        // make 79, so it starts a new line.
        if (line.size() + 1 + name.size() > 78) {
            out += line + "\n";
            line = "   ";
        }
        line += " ";
        line += name;
    }
    // The last line is still unflushed when the loop ends.
    return out + line + "\n";
}

}  // namespace

// `rest` keeps the argv pointers themselves, not copies, so the argument strings must outlive the
// result.
CommandLineOptions ParseCommandLine(int argc, const char* const* argv) {
    CommandLineOptions o;
    bool help = false, version = false, seedGiven = false, captureAtGiven = false;
    std::string mistake;
    // Only the first mistake is kept, so a later check that fails as a consequence of an earlier
    // one cannot hide the real cause.
    auto fail = [&](std::string why) {
        if (mistake.empty()) mistake = std::move(why);
    };
    if (argc > 0) o.rest.push_back(argv[0]);
    for (int i = 1; i < argc; ++i) {
        // A string_view must not be built from a null pointer.
        if (!argv[i]) continue;
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            help = true;
            continue;
        }
        if (arg == "--version") {
            version = true;
            continue;
        }
        // "-b", file names and "--game=DIR" pass through untouched. A bare "--game" has no equals
        // sign, so it falls to the unknown options below.
        if (!arg.starts_with("--") || arg.starts_with("--game=")) {
            o.rest.push_back(argv[i]);
            continue;
        }
        // "--frames=600" has its equals sign at 8, giving the name "--frames" and the value "600".
        // Without one, substr takes the whole argument as the name and the value is empty, which
        // Number refuses.
        const size_t equals = arg.find('=');
        const std::string_view name = arg.substr(0, equals);
        const std::string_view value = equals == std::string_view::npos ? std::string_view() : arg.substr(equals + 1);
        const bool hasValue = equals != std::string_view::npos;
        uint32_t n = 0;
        if (name == "--headless-seconds") {
            if (Number(value, 0, kMaxHeadlessSeconds, n)) {
                o.headlessSeconds = n;
            } else {
                fail("--headless-seconds=N takes " + Range(0, kMaxHeadlessSeconds));
            }
        } else if (name == "--frames") {
            if (Number(value, 1, platform::kLastScheduleFrame, n)) {
                o.frames = n;
            } else {
                fail("--frames=N takes " + Range(1, platform::kLastScheduleFrame));
            }
        } else if (name == "--seed") {
            // The seed has a default, so its value cannot tell whether the option was given; the
            // check against --frames needs this flag.
            seedGiven = true;
            if (Number(value, 0, UINT32_MAX, n)) {
                o.seed = n;
            } else {
                fail("--seed=S takes " + Range(0, UINT32_MAX));
            }
        } else if (name == "--capture") {
            // "--capture" and "--capture=" both give an empty folder and are refused alike.
            o.captureFolder = std::string(value);
            if (o.captureFolder.empty()) fail("--capture=DIR needs a folder");
        } else if (name == "--capture-at") {
            captureAtGiven = true;
            // A repeated option replaces the earlier list instead of adding to it.
            o.captureAt.clear();
            size_t start = 0;
            // For "10,20" the first comma is at 2, the item is "10" and start becomes 3; then no
            // comma is found, substr clips the huge length to the end, and "20" is the last item.
            // An empty item, as in "10,," or after a trailing comma, fails in Number.
            while (hasValue) {
                const size_t comma = value.find(',', start);
                const std::string_view item = value.substr(start, comma - start);
                if (!Number(item, 1, platform::kLastScheduleFrame, n)) {
                    fail("--capture-at=F1,F2,... takes frame numbers from 1 to " +
                         std::to_string(platform::kLastScheduleFrame) + ", split by commas");
                    break;
                }
                o.captureAt.push_back(n);
                if (comma == std::string_view::npos) break;
                start = comma + 1;
            }
            if (!hasValue) fail("--capture-at=F1,F2,... needs frame numbers");
        } else if (name == "--input") {
            o.inputFile = std::string(value);
            if (o.inputFile.empty()) fail("--input=FILE needs a file");
        } else {
            // The whole argument is quoted, with its value, as the user typed it.
            fail("unknown option '" + std::string(arg) + "'");
        }
    }

    // Sorting must come first, since unique removes only equal neighbours: 30,10,30 becomes 10,30.
    // The check below takes back() as the highest frame, and the run walks the list forward once.
    std::sort(o.captureAt.begin(), o.captureAt.end());
    o.captureAt.erase(std::unique(o.captureAt.begin(), o.captureAt.end()), o.captureAt.end());
    // Both are optionals tested for presence, so --headless-seconds=0 conflicts with --frames too.
    if (o.frames && o.headlessSeconds) fail("--headless-seconds and --frames do not go together");
    // A malformed --frames also leaves this empty, but its own message was recorded in the loop
    // and stays the one reported.
    if (!o.frames) {
        if (seedGiven) fail("--seed belongs to --frames");
        if (!o.captureFolder.empty()) fail("--capture belongs to --frames");
        if (!o.inputFile.empty()) fail("--input belongs to --frames");
    }
    // This also covers --capture-at given alone: it needs --capture, which in turn needs --frames.
    if (captureAtGiven && o.captureFolder.empty()) fail("--capture-at needs --capture");
    // With --frames=100, the list 50,200 is refused because 200 would never be reached.
    if (o.frames && !o.captureAt.empty() && o.captureAt.back() > *o.frames) {
        fail("--capture-at: frame " + std::to_string(o.captureAt.back()) + " comes after the last frame, " +
             std::to_string(*o.frames));
    }

    // Help and version win over any mistake on the same line, and `mistake` then stays empty. With
    // none of the three, the action keeps its default, Play.
    if (help) {
        o.action = CommandLineOptions::Action::Help;
    } else if (version) {
        o.action = CommandLineOptions::Action::Version;
    } else if (!mistake.empty()) {
        o.action = CommandLineOptions::Action::Mistake;
        o.mistake = std::move(mistake);
    }
    return o;
}

std::string VersionText() { return "vemra " + std::string(kVersion) + "\n"; }

// The key names are gathered from the platform on each call, but the defaults and limits in the
// text, such as seed 1 or the 16, 17, 17 ms steps, are typed in by hand and must be changed
// together with the code.
std::string UsageText() {
    return "Usage: vemra [OPTION]... [-b | -c | -i]\n"
           "Plays a game made for the vemra engine from its .pac archives or folders.\n"
           "\n"
           "Options:\n"
           "  --game=DIR             play the game in DIR (default: the executable's folder\n"
           "                         when it holds a Config.pac, else the current folder)\n"
           "  --headless-seconds=N   play N seconds with nobody watching (off screen when\n"
           "                         there is no display), leave the last frame in\n"
           "                         headless-frame.png beside the executable, then end\n"
           "  --frames=N             play exactly N logic frames (60 make a second) off\n"
           "                         screen on a stepped clock (16, 17, 17 ms a frame)\n"
           "                         without waiting, then end as a closed game does\n"
           "                         (a game that ends itself sooner ends the run\n"
           "                         there); the same options give the same frames\n"
           "                         every time\n"
           "  --seed=S               with --frames: the random seed (default 1)\n"
           "  --capture=DIR          with --frames: write the frames shown as\n"
           "                         DIR/frame-NNNNNN.png (NNNNNN the frame number)\n"
           "                         and the sound of the whole run as DIR/audio.wav\n"
           "  --capture-at=F1,F2,... with --capture: the frames to write (default: the\n"
           "                         last one)\n"
           "  --input=FILE           with --frames: play the input schedule in FILE\n"
           "  -h, --help             print this help and end\n"
           "  --version              print the version and end\n"
           "\n"
           "The engine's own switches, each as the whole rest of the command line:\n"
           "  -b    set up the player's settings and end, without a window (installers)\n"
           "  -c    ask whether to open the settings menu (an installer's last step);\n"
           "        no ends the program\n"
           "  -i    take over the settings of another game of the engine at the start\n"
           "\n"
           "Frames count from 1: frame F is the F-th logic step of the game, and its\n"
           "capture the picture drawn after it. An input schedule (--input) has one\n"
           "event a line: the frame it happens before, then the event (\"#\" starts a\n"
           "comment):\n"
           "  F key NAME      a key goes down and stays down\n"
           "  F keyup NAME    the key comes up\n"
           "  F click X Y     the left button at X, Y (pixels of the window, which has\n"
           "                  the game's size), down for frame F and up before the next\n"
           "  F rclick X Y    the same with the right button\n"
           "  F mclick X Y    the same with the middle button\n"
           "  F press X Y     the left button goes down at X, Y and stays down\n"
           "  F release X Y   the pointer moves to X, Y and the left button comes up\n"
           "  F move X Y      the pointer moves to X, Y\n"
           "  F wheel N       the wheel turns N notches (-100 to 100), positive away\n"
           "                  from you\n"
           "  F pad BUTTON    a button of the first controller, down for frame F: 1 to\n"
           "                  32, or up, down, left, right\n"
           "  F save N        before frame F the game is saved as save number N (0 to\n"
           "                  118), as the save list saves; a save that is not written\n"
           "                  fails the run\n"
           "  F load N        before frame F save number N is loaded as the load list\n"
           "                  loads it: the scene fades out, the save loads and the\n"
           "                  scene fades back in over the frames that follow\n"
           "  F text STRING   STRING (UTF-8, the rest of the line) is typed into\n"
           "                  whatever has the text input, such as a save's comment;\n"
           "                  with nothing taking text it is lost, as typing is\n"
           "Key names (case does not matter):\n" +
           KeyNameList() +
           "\n"
           "Environment:\n"
           "  VEMRA_DOCUMENTS_DIR  the folder that holds each game's saves and settings\n"
           "                       (default: the XDG documents folder, else ~/Documents);\n"
           "                       point it at an empty folder for runs that must repeat\n"
           "  SDL_VIDEODRIVER      SDL's video driver; an invisible one (offscreen, dummy)\n"
           "                       is used only when named here, and nobody answers boxes\n"
           "\n"
           "Message boxes of a play nobody watches go to the log with their answer: OK,\n"
           "Cancel for OK/Cancel, No for Yes/No; lists to choose from go there with\n"
           "their rows and are cancelled.\n"
           "Exit status: 0 the game was played and ended, 1 it did not start (the log\n"
           "says why) or a run failed, 2 a mistake on the command line.\n";
}
