// A local stand-in for an IAB TCF v2.2 consent platform, for the browser pass: it
// defines __tcfapi and answers 'addEventListener' (version 2) with TC data as the pass
// tells it through window.tpStandIn.tcf:
//   gdprApplies  whether the player is in the EEA
//   stored       purpose 1 of an answer given on an earlier visit (true / false), or none
//   answer       purpose 1 of the answer the player gives on the form (after answerMs)
// A player in the EEA without a stored answer sees the form (cmpuishown), then answers
// (useractioncomplete). 'displayConsentUi' opens the form again. Calls are kept in
// window.tpStandInLog.
(function () {
  var log = window.tpStandInLog = window.tpStandInLog || [];
  var control = function () { return (window.tpStandIn && window.tpStandIn.tcf) || {}; };
  var listeners = [];
  var nextId = 1;
  var data = function (eventStatus, purpose1, id) {
    var consents = {};
    if (purpose1 !== undefined && purpose1 !== null) consents['1'] = purpose1;
    return { tcString: 'stand-in', tcfPolicyVersion: 4, cmpId: 1, cmpVersion: 1, gdprApplies: control().gdprApplies,
             eventStatus: eventStatus, cmpStatus: 'loaded', listenerId: id, isServiceSpecific: true,
             purpose: { consents: consents, legitimateInterests: {} } };
  };
  var tell = function (eventStatus, purpose1) {
    log.push({ call: 'tcdata', eventStatus: eventStatus, purpose1: purpose1 });
    listeners.forEach(function (l) { l.cb(data(eventStatus, purpose1, l.id), true); });
  };
  var form = function () {
    tell('cmpuishown');
    setTimeout(function () { tell('useractioncomplete', control().answer); }, control().answerMs || 300);
  };
  window.__tcfapi = function (command, version, cb) {
    log.push({ call: '__tcfapi', command: command, version: version });
    if (command === 'addEventListener' && version === 2) {
      var l = { id: nextId++, cb: cb };
      listeners.push(l);
      setTimeout(function () {
        var c = control();
        if (!c.gdprApplies) { l.cb(data('tcloaded', undefined, l.id), true); return; }
        if (c.stored === true || c.stored === false) { l.cb(data('tcloaded', c.stored, l.id), true); return; }
        form();
      }, 40);
    } else if (command === 'displayConsentUi') {
      cb(true, true);
      setTimeout(form, 20);
    } else if (command === 'removeEventListener') {
      cb(true);
    } else {
      cb(null, false);
    }
  };
})();
