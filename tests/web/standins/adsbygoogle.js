// A local stand-in for the Ad Placement API and AdSense display units, for the browser
// pass: the documented call shapes on the page (the adsbygoogle queue, adConfig,
// adBreak with beforeAd / afterAd / adBreakDone and placementInfo, ins.adsbygoogle units
// that get data-ad-status), answering as the pass tells it through window.tpStandIn:
//   breakStatus  the next breaks' placementInfo.breakStatus ('viewed' shows an ad)
//   adMs         how long a shown ad stands
//   banner       'filled' or 'unfilled'
// Everything it is asked is kept in window.tpStandInLog, with what the game showed
// (tpQuery) right after beforeAd returned and while the ad stood.
(function () {
  var log = window.tpStandInLog = window.tpStandInLog || [];
  var control = function () { return window.tpStandIn || {}; };
  var me = document.currentScript;
  log.push({ call: 'script', src: me && me.src, client: me && me.getAttribute('data-ad-client'),
             test: me && me.getAttribute('data-adbreak-test') });
  var snapshot = function () {
    var q = window.tpQuery && window.tpQuery();
    return { held: q && q.held, frames: q && q.frames, time: q && q.time, muted: window.tpSoundMuted === true };
  };
  var ready = false;

  function adConfig(o) {
    log.push({ call: 'adConfig', sound: o.sound, preloadAdBreaks: o.preloadAdBreaks });
    if (o.onReady && !ready) setTimeout(function () { ready = true; o.onReady(); }, 30);
  }

  function adBreak(o) {
    var status = control().breakStatus || 'viewed';
    var entry = { call: 'adBreak', type: o.type, name: o.name, status: status, at: snapshot() };
    log.push(entry);
    var info = { breakType: o.type, breakName: o.name, breakFormat: 'interstitial', breakStatus: status };
    var shows = status === 'viewed' || status === 'dismissed';
    setTimeout(function () {
      if (!shows) { o.adBreakDone(info); return; }
      o.beforeAd();
      entry.afterBeforeAd = snapshot();
      var cover = document.createElement('div');
      cover.id = 'tp-standin-ad';
      cover.textContent = 'Test ad';
      cover.style.cssText = 'position:fixed;inset:0;z-index:10;background:#335;color:#fff;font:40px sans-serif;' +
        'display:flex;align-items:center;justify-content:center';
      document.body.appendChild(cover);
      setTimeout(function () { entry.during = snapshot(); }, (control().adMs || 500) / 2);
      setTimeout(function () {
        cover.remove();
        o.afterAd();
        entry.afterAfterAd = snapshot();
        o.adBreakDone(info);
      }, control().adMs || 500);
    }, 20);
  }

  function fillUnit() {
    var ins = document.querySelector('ins.adsbygoogle:not([data-adsbygoogle-status])');
    if (!ins) return;
    ins.setAttribute('data-adsbygoogle-status', 'done');
    var filled = (control().banner || 'filled') === 'filled';
    log.push({ call: 'unit', slot: ins.getAttribute('data-ad-slot'), client: ins.getAttribute('data-ad-client'),
               test: ins.getAttribute('data-adtest'), filled: filled });
    setTimeout(function () {
      if (filled) {
        var ad = document.createElement('div');
        ad.textContent = 'Test banner';
        ad.style.cssText = 'width:100%;height:100%;background:#3a6;color:#fff;font:20px sans-serif;' +
          'display:flex;align-items:center;justify-content:center';
        ins.appendChild(ad);
      }
      ins.setAttribute('data-ad-status', filled ? 'filled' : 'unfilled');
    }, 60);
  }

  function take(o) {
    if (o && o.type) adBreak(o);
    else if (o && ('sound' in o || 'preloadAdBreaks' in o || 'onReady' in o)) adConfig(o);
    else fillUnit();
  }
  var queued = window.adsbygoogle || [];
  window.adsbygoogle = { push: take, length: 0 };
  for (var i = 0; i < queued.length; i++) take(queued[i]);
})();
