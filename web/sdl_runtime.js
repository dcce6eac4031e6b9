// SDL2's own JavaScript (its sound) calls these runtime functions, which emscripten includes only
// when something asks for them: browser_main.cpp calls swordplay_sdl_runtime once to ask.
mergeInto(LibraryManager.library, {
  swordplay_sdl_runtime__deps: ['$autoResumeAudioContext', '$dynCall'],
  swordplay_sdl_runtime: function () {},
});
