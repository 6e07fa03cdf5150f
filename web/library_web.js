// The page's JavaScript side of rt::WebPage (Runtime/Platform/WebPage.cpp), linked
// into fishgame.js.
mergeInto(LibraryManager.library, {
  // SDL's audio calls autoResumeAudioContext from its own JavaScript, which does not
  // pull it in: it starts the sound at the page's first touch or key.
  fish_web_frame_shown__deps: ['$autoResumeAudioContext', '$dynCall'],
  fish_web_flush_storage: function() {
    if (Module.fishFlushStorage) Module.fishFlushStorage();
  },
  fish_web_frame_shown: function(frame) {
    if (Module.fishFrameShown) Module.fishFrameShown(frame);
  },
  // A phone's vibration (rt::Rumble); browsers without it, and desktops, ignore it.
  fish_web_vibrate: function(milliseconds) {
    if (typeof navigator !== 'undefined' && navigator.vibrate) navigator.vibrate(milliseconds);
  },
});
