// Device services from the browser: language, online state, local date, new tabs for
// links and the compass of the orientation events.
mergeInto(LibraryManager.library, {
  // null until an event tells (a library's values pass through JSON, which has no NaN).
  $TPW_DEVICE: { listening: false, compass: null, alpha: null, absolute: false },

  tpw_language: function () {
    var lang = (navigator.languages && navigator.languages[0]) || navigator.language || 'en';
    return tpwString(lang);
  },
  tpw_language__deps: ['$tpwString'],

  tpw_online: function () { return navigator.onLine ? 1 : 0; },
  // A phone has no pointer that hovers; a computer's mouse or touchpad does.
  tpw_keyboard: function () {
    return window.matchMedia && window.matchMedia('(any-hover: hover) and (any-pointer: fine)').matches ? 1 : 0;
  },

  tpw_local_date: function (out) {
    var d = new Date();
    HEAP32[out >> 2] = d.getFullYear();
    HEAP32[(out >> 2) + 1] = d.getMonth() + 1;
    HEAP32[(out >> 2) + 2] = d.getDate();
  },

  tpw_open_url: function (urlPtr) {
    window.open(UTF8ToString(urlPtr), '_blank', 'noopener,noreferrer');
  },

  tpw_orientation__deps: ['$TPW_DEVICE'],
  tpw_orientation: function (out) {
    if (!TPW_DEVICE.listening) {
      TPW_DEVICE.listening = true;
      var take = function (absoluteEvent) {
        return function (e) {
          if (typeof e.webkitCompassHeading === 'number') TPW_DEVICE.compass = e.webkitCompassHeading;
          if (typeof e.alpha === 'number' && (absoluteEvent || e.absolute)) {
            TPW_DEVICE.alpha = e.alpha;
            TPW_DEVICE.absolute = true;
          }
        };
      };
      window.addEventListener('deviceorientationabsolute', take(true));
      window.addEventListener('deviceorientation', take(false));
      // Safari asks the player first, and only from a touch.
      if (typeof DeviceOrientationEvent !== 'undefined' &&
          typeof DeviceOrientationEvent.requestPermission === 'function') {
        var ask = function () {
          window.removeEventListener('touchend', ask, true);
          DeviceOrientationEvent.requestPermission().catch(function () {});
        };
        window.addEventListener('touchend', ask, true);
      }
    }
    HEAPF64[out >> 3] = TPW_DEVICE.compass === null ? NaN : TPW_DEVICE.compass;
    HEAPF64[(out >> 3) + 1] = TPW_DEVICE.alpha === null ? NaN : TPW_DEVICE.alpha;
    return TPW_DEVICE.absolute ? 1 : 0;
  },
});
