// Telling the page about the game: its language and the first drawn frame.
mergeInto(LibraryManager.library, {
  tpw_page_language: function (langPtr) {
    document.documentElement.lang = UTF8ToString(langPtr);
  },
  // The page's loading screen follows these marks and goes when the title scene starts.
  tpw_page_first_frame: function () {
    if (window.performance && performance.mark) performance.mark('tp-first-frame');
  },
  tpw_page_first_screen: function () {
    if (window.performance && performance.mark) performance.mark('tp-first-screen');
  },
  tpw_page_scene_complete: function (namePtr) {
    if (window.performance && performance.mark) performance.mark('tp-complete-' + UTF8ToString(namePtr));
  },

  // The run's test switches set by the page before the program (window.tpSettings), as
  // the desktop's --set KEY=VALUE lines. Only a script of the page itself can set them.
  tpw_page_settings__deps: ['$tpwString'],
  tpw_page_settings: function () {
    var set = window.tpSettings || {};
    var lines = Object.keys(set).map(function (k) {
      var v = set[k];
      return k + '=' + (Array.isArray(v) ? v.join(',') : String(v));
    });
    return tpwString(lines.join('\n'));
  },

  // The back gesture pops the entry the game put on top of its page. Entries are put
  // there only after the player's first touch, click or key: browsers skip, for their
  // back button, entries a page made before its user did anything.
  tpw_page_watch_back: function (back, user) {
    var ours = function () { return history.state && history.state.trainpuzzle === 1; };
    var arm = function () { if (!ours()) history.pushState({ trainpuzzle: 1 }, ''); };
    var first = function () {
      ['touchend', 'mouseup', 'keydown'].forEach(function (t) { window.removeEventListener(t, first, true); });
      arm();
    };
    ['touchend', 'mouseup', 'keydown'].forEach(function (t) { window.addEventListener(t, first, true); });
    window.addEventListener('popstate', function () {
      if (ours()) return;  // forward onto the game's entry again
      if ({{{ makeDynCall('ii', 'back') }}}(user)) arm();
      else history.back();
    });
  },
});
