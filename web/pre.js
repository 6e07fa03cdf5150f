// Runs inside fishgame.js before the game: the saved data folder, /data, lives in
// IndexedDB. It is read in before main starts; rt::WebPage::FlushStorage writes it
// back after every save. Storage that is blocked or full leaves the game in memory
// with one warning.
Module.preRun = Module.preRun || [];
Module.preRun.push(function() {
  var folder = '/data';
  ENV.FISH_DATA_DIR = folder;
  FS.mkdir(folder);
  var warned = false;
  function warn(what, error) {
    if (warned) return;
    warned = true;
    err('[Warning] WebStorage: ' + what + ' (' + error + '); saved data is kept in memory for this visit');
  }
  var usable = typeof indexedDB !== 'undefined';
  if (usable) {
    try {
      FS.mount(IDBFS, {}, folder);
    } catch (e) {
      usable = false;
      warn('IndexedDB cannot be mounted', e);
    }
  } else {
    warn('IndexedDB is not available', 'none');
  }
  var busy = false, again = false;
  Module.fishFlushStorage = function() {
    if (!usable) return;
    if (busy) { again = true; return; }
    busy = true;
    FS.syncfs(false, function(error) {
      busy = false;
      if (error) warn('IndexedDB refuses the save', error);
      if (again) { again = false; Module.fishFlushStorage(); }
    });
  };
  if (!usable) return;
  // A storage that never answers (blocked) must not keep the game from starting.
  var waiting = true;
  function ready(error) {
    if (!waiting) return;
    waiting = false;
    if (error) {
      usable = false;
      warn('IndexedDB cannot be read', error);
    }
    removeRunDependency('fish-storage');
  }
  addRunDependency('fish-storage');
  setTimeout(function() { ready('no answer in 5 s'); }, 5000);
  FS.syncfs(true, ready);
});
