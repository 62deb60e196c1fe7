// Functions of emscripten's own library that the SDL2 libraries call from their JavaScript
// without declaring them; a C call to zarn_web_keep pulls them into the build.
mergeInto(LibraryManager.library, {
  zarn_web_keep__deps: ['$autoResumeAudioContext', '$dynCall'],
  zarn_web_keep: function () {}
});
