// The real ads network on the page: the Ad Placement API's script (adsbygoogle.js) with
// adConfig and adBreak, and AdSense display units laid over the game's banner place.
// Every callback and status goes straight back to C++ (tpw_ads_event), which decides
// what it means; nothing here keeps state beyond the page objects it made.
mergeInto(LibraryManager.library, {
  $TPW_ADS: { page: 0, units: {} },

  // Answers: 0 script loaded, 1 script failed, 2 API ready, 3 beforeAd, 4 afterAd,
  // 5 adBreakDone (breakStatus), 6 a display unit's data-ad-status.
  $tpwAdsSay__deps: ['$TPW_ADS', '$tpwString'],
  $tpwAdsSay: function (answer, id, text) {
    if (TPW_ADS.page) _tpw_ads_event(TPW_ADS.page, answer, id, tpwString(text || ''));
  },

  tpw_ads_load__deps: ['$TPW_ADS', '$tpwAdsSay'],
  tpw_ads_load: function (page, addressPtr, clientPtr, test) {
    TPW_ADS.page = page;
    var address = UTF8ToString(addressPtr);
    var client = UTF8ToString(clientPtr);
    // As the API's set-up has it: calls made before the script runs wait in the queue.
    window.adsbygoogle = window.adsbygoogle || [];
    window.adBreak = window.adConfig = function (o) { window.adsbygoogle.push(o); };
    var s = document.createElement('script');
    s.async = true;
    s.crossOrigin = 'anonymous';
    s.src = address + (address.indexOf('?') < 0 ? '?' : '&') + 'client=' + encodeURIComponent(client);
    s.setAttribute('data-ad-client', client);
    if (test) s.setAttribute('data-adbreak-test', 'on');
    s.onload = function () { tpwAdsSay(0, 0, ''); };
    s.onerror = function () { tpwAdsSay(1, 0, 'the ad script did not load (' + address + ')'); };
    document.head.appendChild(s);
  },

  tpw_ads_configure__deps: ['$tpwAdsSay'],
  tpw_ads_configure: function (sound) {
    window.adConfig({ preloadAdBreaks: 'on', sound: sound ? 'on' : 'off', onReady: function () { tpwAdsSay(2, 0, ''); } });
  },

  tpw_ads_break__deps: ['$tpwAdsSay'],
  tpw_ads_break: function (id, namePtr) {
    try {
      window.adBreak({
        type: 'next',
        name: UTF8ToString(namePtr),
        beforeAd: function () { tpwAdsSay(3, id, ''); },
        afterAd: function () { tpwAdsSay(4, id, ''); },
        adBreakDone: function (info) { tpwAdsSay(5, id, (info && info.breakStatus) || 'other'); },
      });
    } catch (e) {
      tpwAdsSay(5, id, 'error');
    }
  },

  $tpwAdsPlace: function (box, left, top, width, height) {
    box.style.left = left + 'px';
    box.style.top = top + 'px';
    box.style.width = width + 'px';
    box.style.height = height + 'px';
  },

  // The unit's box stands over the canvas where the house banner would; the unit keeps
  // the size it was asked at (a filled unit is not resized) in the middle of the box.
  tpw_ads_banner_show__deps: ['$TPW_ADS', '$tpwAdsSay', '$tpwAdsPlace'],
  tpw_ads_banner_show: function (id, clientPtr, slotPtr, test, left, top, width, height) {
    var box = document.createElement('div');
    box.className = 'tp-ad-banner';
    box.setAttribute('data-tp-banner', String(id));
    box.style.cssText = 'position:fixed;z-index:1;overflow:hidden;display:flex;align-items:center;justify-content:center';
    tpwAdsPlace(box, left, top, width, height);
    var ins = document.createElement('ins');
    ins.className = 'adsbygoogle';
    ins.style.cssText = 'display:inline-block;width:' + Math.round(width) + 'px;height:' + Math.round(height) + 'px';
    ins.setAttribute('data-ad-client', UTF8ToString(clientPtr));
    ins.setAttribute('data-ad-slot', UTF8ToString(slotPtr));
    if (test) ins.setAttribute('data-adtest', 'on');
    box.appendChild(ins);
    document.body.appendChild(box);
    var told = false;
    var watch = new MutationObserver(function () {
      var status = ins.getAttribute('data-ad-status');
      if (!status || told) return;
      told = true;
      watch.disconnect();
      tpwAdsSay(6, id, status);
    });
    watch.observe(ins, { attributes: true, attributeFilter: ['data-ad-status'] });
    TPW_ADS.units[id] = { box: box, watch: watch };
    (window.adsbygoogle = window.adsbygoogle || []).push({});
  },

  tpw_ads_banner_place__deps: ['$TPW_ADS', '$tpwAdsPlace'],
  tpw_ads_banner_place: function (id, left, top, width, height) {
    var unit = TPW_ADS.units[id];
    if (unit) tpwAdsPlace(unit.box, left, top, width, height);
  },

  tpw_ads_banner_remove__deps: ['$TPW_ADS'],
  tpw_ads_banner_remove: function (id) {
    var unit = TPW_ADS.units[id];
    if (!unit) return;
    unit.watch.disconnect();
    unit.box.remove();
    delete TPW_ADS.units[id];
  },
});
