// The phone's screen: the safe area's insets, full screen with a landscape lock, and the
// prompt to turn a phone held upright.
mergeInto(LibraryManager.library, {
  $TPW_SCREEN: { probe: null },

  // The insets as CSS pixels into out[0..3]: left, top, right, bottom. A hidden element
  // padded by env(safe-area-inset-*) reads them, as CSS gives them to nothing else.
  tpw_screen_safe_insets__deps: ['$TPW_SCREEN'],
  tpw_screen_safe_insets: function (out) {
    var probe = TPW_SCREEN.probe;
    if (!probe) {
      probe = TPW_SCREEN.probe = document.createElement('div');
      probe.style.cssText = 'position:fixed;left:0;top:0;width:0;height:0;visibility:hidden;pointer-events:none;' +
        'padding:env(safe-area-inset-top) env(safe-area-inset-right) env(safe-area-inset-bottom) env(safe-area-inset-left)';
      document.body.appendChild(probe);
    }
    var s = getComputedStyle(probe);
    HEAPF64[out >> 3] = parseFloat(s.paddingLeft) || 0;
    HEAPF64[(out >> 3) + 1] = parseFloat(s.paddingTop) || 0;
    HEAPF64[(out >> 3) + 2] = parseFloat(s.paddingRight) || 0;
    HEAPF64[(out >> 3) + 3] = parseFloat(s.paddingBottom) || 0;
  },

  // Full screen, then the landscape lock (browsers lock only in full screen), asked from
  // inside a touch's handler. Many browsers refuse one or both (iPhones have no full
  // screen for a page, desktops no lock): the game plays on as it is, without a word.
  // window.tpFullScreen tells what came of it, for the tests.
  tpw_screen_ask_full_screen: function () {
    var done = function (what) { window.tpFullScreen = what; };
    try {
      var root = document.documentElement;
      var ask = root.requestFullscreen || root.webkitRequestFullscreen;
      if (!ask || document.fullscreenElement || document.webkitFullscreenElement) {
        done(ask ? 'already' : 'unsupported');
        return;
      }
      var lock = function () {
        if (!(screen.orientation && screen.orientation.lock)) return Promise.resolve('full screen');
        return screen.orientation.lock('landscape').then(function () { return 'full screen, locked'; },
                                                         function () { return 'full screen'; });
      };
      var asked = ask.call(root, { navigationUI: 'hide' });
      if (asked && asked.then) asked.then(lock).then(done, function () { done('refused'); });
      else done('asked');
    } catch (e) {
      done('refused');
    }
  },

  tpw_screen_is_full_screen: function () {
    return document.fullscreenElement || document.webkitFullscreenElement ? 1 : 0;
  },

  // Lays the prompt over the page, shown by the style sheet only while a touch screen is
  // held upright; it takes the touches then, so none reaches the game beneath. Its picture
  // waits until the phone is upright or the first screen stands (a phone held sideways
  // needs it for nothing before).
  tpw_screen_turn_prompt__deps: ['$TPW_SCREEN'],
  tpw_screen_turn_prompt: function (pictureUrl, textPtr) {
    if (document.getElementById('tp-turn')) return;
    var style = document.createElement('style');
    style.textContent =
      '#tp-turn { display: none; position: fixed; inset: 0; z-index: 10; background: rgba(29, 42, 68, 0.92);' +
      ' flex-direction: column; align-items: center; justify-content: center; gap: 4vh; touch-action: none; }' +
      '#tp-turn img { width: min(70vw, 44vh); height: auto; }' +
      '#tp-turn p { margin: 0 8vw; color: #fff8e8; font: 600 clamp(18px, 5.5vw, 30px) "TP Gothic", sans-serif;' +
      ' text-align: center; line-height: 1.4; white-space: pre-line; }' +
      '@media (orientation: portrait) and (pointer: coarse) { #tp-turn { display: flex; } }';
    document.head.appendChild(style);
    var prompt = document.createElement('div');
    prompt.id = 'tp-turn';
    var img = document.createElement('img');
    var url = UTF8ToString(pictureUrl);
    TPW_SCREEN.fetchPrompt = function () { if (!img.getAttribute('src')) img.src = url; };
    var upright = window.matchMedia && window.matchMedia('(orientation: portrait) and (pointer: coarse)');
    if (upright && upright.matches) TPW_SCREEN.fetchPrompt();
    else if (upright && upright.addEventListener) upright.addEventListener('change', TPW_SCREEN.fetchPrompt, { once: true });
    img.alt = '';
    var words = document.createElement('p');
    words.textContent = UTF8ToString(textPtr);
    prompt.appendChild(img);
    prompt.appendChild(words);
    document.body.appendChild(prompt);
  },

  tpw_screen_turn_prompt_fetch__deps: ['$TPW_SCREEN'],
  tpw_screen_turn_prompt_fetch: function () {
    if (TPW_SCREEN.fetchPrompt) TPW_SCREEN.fetchPrompt();
  },
});
