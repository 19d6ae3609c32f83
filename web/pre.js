// The page's side of the game, run before main(): the save folder on IndexedDB, the lock
// that keeps the save to one tab, the closing saves when the page is hidden, the back
// button, and sound after the first touch.

Module.preRun = Module.preRun || [];
Module.postRun = Module.postRun || [];

(function () {
  let mounted = false;
  let stamp = '';
  let writing = false;
  let again = false;

  // IndexedDB is written one sync at a time; a commit during a write asks for another, so
  // the latest state always follows.
  function writeSave() {
    if (!mounted) return;
    if (writing) {
      again = true;
      return;
    }
    writing = true;
    FS.syncfs(false, function (err) {
      writing = false;
      // The game tells the player while the browser keeps nothing (WindowedRun's notice).
      Module.greenrowStorageFailing = !!err;
      if (err) console.warn('greenrow: the save could not be written to the browser storage', err);
      Module.greenrowWrites = (Module.greenrowWrites || 0) + 1;
      if (again) {
        again = false;
        writeSave();
      }
    });
  }

  // The store commits into save.db and its journal at the end of a frame, so a change of
  // either file's time or size is a commit to write out. Looked at a few times a second
  // rather than after every frame (a tab closed mid-play loses at most that and the write
  // under way), and at once when the page is hidden. Commits in between are written as one,
  // the latest state.
  const lookEveryMs = 250;
  let looked = -Infinity;
  function lookForCommits() {
    looked = performance.now();
    let now = '';
    for (const name of ['save.db', 'save.db-wal']) {
      try {
        const st = FS.stat('/save/' + name);
        now += st.mtime.getTime() + ':' + st.size + ';';
      } catch (e) {
        now += '-;';
      }
    }
    if (now !== stamp) {
      stamp = now;
      writeSave();
    }
    offerExport();
  }
  Module.greenrowFrames = 0;
  Module.greenrowAfterFrame = function () {
    Module.greenrowFrames++;
    if (mounted && performance.now() - looked >= lookEveryMs) lookForCommits();
  };

  // The settings' Export writes the same JSON file as on the desktop, beside the save: a new
  // one is handed to the player as a download, to be carried to another device (where
  // Import takes it).
  let exported = '';
  function exportStamp() {
    try {
      const st = FS.stat('/save/greenrow-export.json');
      return st.mtime.getTime() + ':' + st.size;
    } catch (e) {
      return '';
    }
  }
  function offerExport() {
    const seen = exportStamp();
    if (seen === '' || seen === exported) return;
    exported = seen;
    const blob = new Blob([FS.readFile('/save/greenrow-export.json')], { type: 'application/json' });
    // Handed over, it is the player's: Import asks for a file rather than read this one back.
    FS.unlink('/save/greenrow-export.json');
    const link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = 'greenrow-export.json';
    link.click();
    setTimeout(function () { URL.revokeObjectURL(link.href); }, 10000);
  }

  Module.preRun.push(function () {
    FS.mkdir('/save');
    addRunDependency('greenrow-save');
    const mount = function () {
      if (typeof indexedDB === 'undefined' || !indexedDB) {
        // Emscripten's IndexedDB folder ends the program where there is none: the save stays
        // in memory, and the game says it is not kept.
        Module.greenrowStorageFailing = true;
        console.warn('greenrow: this browser gives the page no storage; the save is not kept');
        removeRunDependency('greenrow-save');
        return;
      }
      FS.mount(IDBFS, {}, '/save');
      FS.syncfs(true, function (err) {
        if (err) {
          // No storage (a private window may have none): the game plays on memory, and says so.
          Module.greenrowStorageFailing = true;
          console.warn('greenrow: the save could not be read from the browser storage', err);
        }
        mounted = true;
        exported = exportStamp(); // one from an earlier visit is not offered again
        removeRunDependency('greenrow-save');
      });
    };
    if (!navigator.locks) {
      mount();
      return;
    }
    // The save's lock, held for the page's life: a second tab finds it taken and plays on
    // memory.
    navigator.locks.request('greenrow-save', { ifAvailable: true }, function (lock) {
      if (!lock) {
        Module.greenrowSaveElsewhere = true;
        removeRunDependency('greenrow-save');
        return undefined;
      }
      mount();
      return new Promise(function () {});
    });
  });

  // Import with no file to read: the player picks one (a tap on Import is the gesture the
  // browser asks for), which is put where the import reads before it runs again.
  Module.greenrowPickImport = function (path) {
    const input = document.createElement('input');
    input.type = 'file';
    input.accept = '.json,application/json';
    input.addEventListener('change', function () {
      const file = input.files && input.files[0];
      if (!file) return;
      file.arrayBuffer().then(function (data) {
        FS.writeFile(path, new Uint8Array(data));
        Module._greenrow_import();
        FS.unlink(path);
      });
    });
    input.click();
  };

  // Hidden or left: the closing saves run now (no frame comes while hidden), then the folder
  // is written out.
  function hidden() {
    if (!runtimeInitialized || !Module._greenrow_page_hidden) return;
    Module._greenrow_page_hidden();
    if (mounted) lookForCommits();
  }
  // At rest the game gives up the animation frames (BrowserApp); input wakes it before the
  // event reaches SDL's handlers (capturing, on the window), so the event is taken on the
  // next frame.
  function wake() {
    if (runtimeInitialized && Module._greenrow_wake) Module._greenrow_wake();
  }
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') hidden();
    else wake();
  });
  window.addEventListener('pagehide', hidden);
  window.addEventListener('pageshow', wake);
  for (const type of ['pointerdown', 'pointermove', 'pointerup', 'pointercancel', 'mousedown',
    'mousemove', 'mouseup', 'touchstart', 'touchmove', 'touchend', 'touchcancel', 'keydown',
    'keyup', 'wheel', 'resize', 'focus', 'blur']) {
    window.addEventListener(type, wake, { capture: true, passive: true });
  }

  // The back button takes the page's own history entry back: the game's back key, and the
  // entry is put back for the next press.
  Module.postRun.push(function () {
    history.pushState({ greenrow: true }, '');
    window.addEventListener('popstate', function () {
      Module._greenrow_back();
      wake();
      history.pushState({ greenrow: true }, '');
    });
  });

  // The system's wish for less motion, followed while the game runs (read at its start).
  if (window.matchMedia) {
    const query = window.matchMedia('(prefers-reduced-motion: reduce)');
    query.addEventListener('change', function () {
      if (runtimeInitialized && Module._greenrow_reduced_motion)
        Module._greenrow_reduced_motion(query.matches ? 1 : 0);
    });
  }

  // A phone brings up its keyboard only for the page's own text field, focused within the
  // touch itself: a touch on one of the game's text fields puts this entry over it, and
  // what is typed there is the game field's text (the game draws it; the entry is unseen).
  // Keys typed in it are its own, not the game's as well.
  const entry = document.createElement('input');
  entry.id = 'entry';
  entry.type = 'text';
  entry.autocomplete = 'off';
  entry.spellcheck = false;
  entry.setAttribute('autocapitalize', 'off');
  entry.setAttribute('aria-label', 'text');
  // 16 px keeps a phone's browser from zooming in on it.
  entry.style.cssText = 'position:fixed;display:none;opacity:0;font-size:16px;border:0;padding:0;' +
                        'margin:0;z-index:2;';
  function entryUp(x, y) {
    if (!runtimeInitialized || !Module._greenrow_field_at) return;
    const box = Module.ccall('greenrow_field_at', 'string', ['number', 'number'], [x, y]);
    if (box === '') return;
    const [left, top, width, height] = box.split(' ').map(Number);
    Object.assign(entry.style, { display: 'block', left: left + 'px', top: top + 'px',
                                 width: width + 'px', height: height + 'px' });
    entry.value = Module.ccall('greenrow_field_text', 'string', [], []);
    entry.focus();
  }
  entry.addEventListener('input', function () {
    Module.ccall('greenrow_field_typed', null, ['string'], [entry.value]);
  });
  for (const type of ['keydown', 'keypress', 'keyup']) {
    entry.addEventListener(type, function (e) {
      e.stopPropagation();
      if (type === 'keydown' && e.key === 'Enter') entry.blur();
    });
  }
  entry.addEventListener('blur', function () {
    entry.style.display = 'none';
    if (runtimeInitialized && Module._greenrow_field_done) Module._greenrow_field_done();
  });
  window.addEventListener('touchend', function (e) {
    const t = e.changedTouches && e.changedTouches[0];
    if (!t || e.target === entry) return;
    // The game's canvas keeps touches from moving the focus: a touch elsewhere ends the entry.
    if (document.activeElement === entry) entry.blur();
    entryUp(t.clientX, t.clientY);
  }, { capture: true, passive: true });
  Module.postRun.push(function () { document.body.appendChild(entry); });

  // Browsers start sound only after the player touched the page.
  function wakeSound() {
    const sdl = Module.SDL2;
    if (sdl && sdl.audioContext && sdl.audioContext.state === 'suspended') sdl.audioContext.resume();
  }
  for (const type of ['pointerdown', 'touchend', 'keydown']) {
    window.addEventListener(type, wakeSound, { capture: true, passive: true });
  }
})();
