// An IAB TCF v2.2 consent platform on the page: its script, then one listener added with
// __tcfapi('addEventListener', 2, callback) whose every call hands the TC data's few
// fields the game reads straight back to C++ (tpw_consent_tc_data), which decides what
// they mean; and the platform's command that opens its form again.
mergeInto(LibraryManager.library, {
  // -1 for a value the platform did not give.
  $tpwTri: function (b) { return b === true ? 1 : b === false ? 0 : -1; },

  tpw_consent_load__deps: ['$tpwString', '$tpwTri'],
  tpw_consent_load: function (page, addressPtr) {
    var address = UTF8ToString(addressPtr);
    var failed = function (why) { _tpw_consent_event(page, 0, tpwString(why)); };
    var listen = function () {
      if (typeof window.__tcfapi !== 'function') {
        failed('the consent platform\'s script defines no __tcfapi (' + address + ')');
        return;
      }
      try {
        window.__tcfapi('addEventListener', 2, function (tcData, success) {
          var d = tcData || {};
          var consents = d.purpose && d.purpose.consents;
          _tpw_consent_tc_data(page, success ? 1 : 0, tpwTri(d.gdprApplies), tpwTri(consents ? consents[1] : undefined),
                               tpwString(String(d.cmpStatus || '')), tpwString(String(d.eventStatus || '')));
        });
      } catch (e) {
        failed('__tcfapi failed: ' + e);
      }
    };
    var s = document.createElement('script');
    s.async = true;
    s.src = address;
    s.onload = listen;
    s.onerror = function () { failed('the consent platform\'s script did not load (' + address + ')'); };
    document.head.appendChild(s);
  },

  tpw_consent_reopen: function (page, commandPtr) {
    var command = UTF8ToString(commandPtr);
    try {
      window.__tcfapi(command, 2, function (result, success) { _tpw_consent_event(page, success ? 1 : 2, 0); });
    } catch (e) {
      _tpw_consent_event(page, 2, 0);
    }
  },
});
