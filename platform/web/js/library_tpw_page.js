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
});
