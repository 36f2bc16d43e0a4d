// Telling the page about the game: its language and the first drawn frame.
mergeInto(LibraryManager.library, {
  tpw_page_language: function (langPtr) {
    document.documentElement.lang = UTF8ToString(langPtr);
  },
  tpw_page_first_frame: function () {
    if (window.performance && performance.mark) performance.mark('tp-first-frame');
    var note = document.getElementById('loading');
    if (note) note.remove();
  },
  tpw_page_first_screen: function () {
    if (window.performance && performance.mark) performance.mark('tp-first-screen');
  },
});
