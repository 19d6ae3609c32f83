// Placeholder until the runner lands.
#include "app/App.hpp"

namespace greenrow {
int runApp(int, char**) { return 0; }
}
