// Entry point: hands the command line to the app.
#include "app/App.hpp"

int main(int argc, char** argv) {
    return greenrow::runApp(argc, argv);
}
