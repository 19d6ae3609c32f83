// The game's command line: headless runner, data check, and (later) the window.
#pragma once

namespace greenrow {
int runApp(int argc, char** argv);
}
