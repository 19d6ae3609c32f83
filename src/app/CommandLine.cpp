// CommandLine: option parsing; every value is checked, nothing is guessed.
#include "app/CommandLine.hpp"

#include "engine/NumberText.hpp"

namespace greenrow {

// Turns the program's arguments into one CommandLine, or into a sentence saying why they were
// refused. parseCommandLine walks the list once, left to right: a flag sets its field, an option
// with a value takes the argument after it, and the first fault ends the walk, so no half-filled
// result gets out. Rules about options that need each other wait until the walk is over, which
// leaves the player free to give them in either order. No state is kept between calls.
std::optional<CalendarTime> parseDateTimeArgument(std::string_view text) {
    // CalendarTime::parse also takes the end-time form; a command line takes only one.
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ')
        return std::nullopt;
    // The test above covers only the length and the separators at 4, 7 and 10. The digits and
    // colons are left to this call, and its empty result goes back to the caller unchanged.
    return CalendarTime::parse(text);
}

std::string usageText() {
    std::string scenes;
    // The list is built from sceneNames() at run time; the empty test puts a comma before every
    // name but the first.
    for (const auto name : sceneNames())
        scenes += (scenes.empty() ? "" : ", ") + std::string(name);
    // The options are written out by hand here, so one added to parseCommandLine needs its line in
    // this text too.
    return "usage: greenrow [--save PATH] [--now \"YYYY-MM-DD HH:MM:SS\"] [--dev] [--data DIR]\n"
           "       greenrow --headless [--render] [--script FILE|-] [--save PATH]\n"
           "                [--now \"YYYY-MM-DD HH:MM:SS\"] [--seed N] [--scene NAME]\n"
           "                [--dev] [--data DIR] [--size WxH] [--ads ok|nofill|fail]\n"
           "                [--shots DIR] [--desktop]\n"
           "       greenrow --check-data [FILE]\n"
           "       greenrow --help\n"
           "  (no --headless: play in a window; the save lives in the user's data folder)\n"
           "  --headless  run without a window; commands come from the script\n"
           "  --render    draw offscreen while headless, so `screenshot` works\n"
           "  --script    the script to play (- reads standard input)\n"
           "  --save      the save file (default: a store in memory for the run)\n"
           "  --now       start the calendar there and move it by frame times only\n"
           "  --seed      seed of the random numbers (default: from the time)\n"
           "  --scene     the first scene (" +
           scenes +
           ")\n"
           "  --dev       show the developer panel of grants\n"
           "  --size      the window (or offscreen screen) in pixels, e.g. 2400x1080\n"
           "  --data      the directory of catalog.json and art (default: the game's own)\n"
           "  --ads       the simulated advertising: ok (default), nofill (never ready) or\n"
           "              fail (every video fails)\n"
           "  --shots     where screenshots go (default: Fotos in the user's data folder)\n"
           "  --desktop   headless, act as the desktop window: the settings offer Quit\n"
           "  --check-data  check a catalogue (default: the game's own), print every fault\n"
           "  --restore-backup N  put backup N of the save (1: the newest) back in its place;\n"
           "              the current save is moved aside first\n"
           "  --export FILE  write the whole save to FILE (JSON), the way to another device\n"
           "  --import FILE  check FILE completely, move the current save aside and load it\n";
}

// Exactly one half of the result is filled: the command line with an empty error, or no command
// line and the reason. An empty list is accepted and gives the defaults.
ParsedCommandLine parseCommandLine(std::span<const std::string_view> args) {
    CommandLine line;
    auto refuse = [](std::string why) { return ParsedCommandLine{std::nullopt, std::move(why)}; };
    // The index also moves inside the body when a value is taken. An option with a value may come
    // twice and the later one stands: --seed 1 --seed 2 leaves 2.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view option = args[i];
        // Help does not end the walk, so an unknown option after it is still refused.
        if (option == "--help" || option == "-h") {
            line.help = true;
            continue;
        }
        if (option == "--headless") {
            line.headless = true;
            continue;
        }
        if (option == "--render") {
            line.render = true;
            continue;
        }
        if (option == "--dev") {
            line.dev = true;
            continue;
        }
        if (option == "--desktop") {
            line.desktop = true;
            continue;
        }
        if (option == "--check-data") {
            line.checkData = true;
            // The file is optional: with --check-data --dev the next argument stays for the
            // following turn and checkFile stays empty.
            if (i + 1 < args.size() && !args[i + 1].starts_with("--"))
                line.checkFile = std::filesystem::path(args[++i]);
            continue;
        }
        // A name added here needs its own branch below as well, or its value would fall through to
        // the last one and be taken as a scene.
        const bool takesValue = option == "--script" || option == "--save" || option == "--now" ||
                                option == "--seed" || option == "--scene" || option == "--data" ||
                                option == "--size" || option == "--ads" || option == "--shots" ||
                                option == "--restore-backup" || option == "--export" ||
                                option == "--import";
        if (!takesValue)
            return refuse("unknown option " + std::string(option));
        // Tested before the index moves, which keeps the read of the value inside the list.
        if (i + 1 >= args.size())
            return refuse(std::string(option) + " needs a value");
        const std::string_view value = args[++i];
        if (option == "--script") {
            if (value.empty())
                return refuse("--script needs a file name or -");
            line.script = std::string(value);
        } else if (option == "--save") {
            if (value.empty())
                return refuse("--save needs a file name");
            line.save = std::filesystem::path(value);
        } else if (option == "--now") {
            line.now = parseDateTimeArgument(value);
            if (!line.now)
                return refuse("--now takes \"YYYY-MM-DD HH:MM:SS\", not \"" + std::string(value) +
                              "\"");
        } else if (option == "--seed") {
            // A negative number must be refused before the cast, which would turn -1 into
            // 4294967295.
            const auto seed = text::parseInt(value);
            if (!seed || *seed < 0)
                return refuse("--seed takes a whole number from 0 to 2147483647, not \"" +
                              std::string(value) + "\"");
            line.seed = static_cast<std::uint32_t>(*seed);
        } else if (option == "--size") {
            // 2400x1080 splits at the first x into 2400 and 1080. Without an x both halves are
            // empty, since npos + 1 wraps to 0 and would read the whole text as a height.
            const std::size_t x = value.find('x');
            const auto w =
                x == std::string_view::npos ? std::nullopt : text::parseInt(value.substr(0, x));
            const auto h =
                x == std::string_view::npos ? std::nullopt : text::parseInt(value.substr(x + 1));
            // Both limits are themselves allowed. The empty tests come first because the
            // comparisons read the numbers.
            if (!w || !h || *w < 320 || *h < 180 || *w > 8192 || *h > 8192)
                return refuse("--size takes WIDTHxHEIGHT in pixels (320x180 to 8192x8192), not \"" +
                              std::string(value) + "\"");
            line.width = *w;
            line.height = *h;
        } else if (option == "--ads") {
            const auto mode = parseAdMode(value);
            if (!mode)
                return refuse("--ads takes ok, nofill or fail, not \"" + std::string(value) + "\"");
            line.ads = *mode;
        } else if (option == "--restore-backup") {
            // Backups count from 1, so 0 is refused; whether backup N exists is not looked at
            // here.
            const auto n = text::parseInt(value);
            if (!n || *n < 1)
                return refuse("--restore-backup takes a backup's number, 1 for the newest, not \"" +
                              std::string(value) + "\"");
            line.restoreBackup = static_cast<int>(*n);
        } else if (option == "--export" || option == "--import") {
            // Both options share this branch: the message names the one typed, and the conditional
            // below picks the field to assign.
            if (value.empty())
                return refuse(std::string(option) + " needs a file name");
            (option == "--export" ? line.exportFile : line.importFile) =
                std::filesystem::path(value);
        } else if (option == "--shots") {
            if (value.empty())
                return refuse("--shots needs a directory");
            line.shots = std::filesystem::path(value);
        } else if (option == "--data") {
            if (value.empty())
                return refuse("--data needs a directory");
            line.dataDir = std::filesystem::path(value);
        } else {
            // Only --scene gets this far, as the other names in takesValue have branches above.
            if (!sceneExists(value))
                return refuse("no scene named \"" + std::string(value) + "\"");
            line.scene = std::string(value);
        }
    }
    // Help waives this rule and the two after it: --help --render is accepted without --headless.
    if (line.script && !line.headless && !line.help)
        return refuse("--script needs --headless");
    if (line.render && !line.headless && !line.help)
        return refuse("--render needs --headless");
    if (line.desktop && !line.headless && !line.help)
        return refuse("--desktop needs --headless (the window is a desktop already)");
    return ParsedCommandLine{std::move(line), {}};
}

} // namespace greenrow
