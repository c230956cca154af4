// SDL's Web Audio backend calls two runtime functions that only emscripten's own SDL port asks for:
// autoResumeAudioContext (which starts the sound with the first touch or key, since browsers refuse to
// play before one) and dynCall (the audio callback). This library brings them in.
mergeInto(LibraryManager.library, {
  quillmoor_sdl_audio_support__deps: ["$autoResumeAudioContext", "$dynCall"],
  quillmoor_sdl_audio_support: function () {},
});
