// What SDL2's own JavaScript calls without declaring it (the library is built outside
// Emscripten's ports, which would declare it): asked for through one function of ours.
mergeInto(LibraryManager.library, {
  greenrow_sdl_needs__deps: ['$autoResumeAudioContext', '$dynCall'],
  greenrow_sdl_needs: function () {},
});
