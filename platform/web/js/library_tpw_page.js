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
});
