// The installable game's side of the page: the service worker that keeps every file for offline
// play and tells of a new build (the player chooses when to reload), the screen kept awake while
// a match is under way, and game time held still while the tab is hidden.
'use strict';

var zarnApp = (function () {
  var TEXT = {
    update: ['A new version of Zarn is ready.', 'Zarn 有新版本。', 'Zarn 有新版本。'],
    reload: ['Reload', '重新載入', '重新载入'],
    later: ['Later', '稍後', '稍后']
  };
  var api = {
    language: 0,
    matchRunning: false,
    // What became of the screen's wake lock: 'none', 'held', 'released', 'refused: <reason>'
    // or 'unsupported'; and how often it was asked for.
    wakeLockState: 'none',
    wakeLockRequests: 0,
    updateShown: false
  };
  var lock = null, asking = false, waiting = null, reloading = false;

  function lang() { return api.language >= 0 && api.language <= 2 ? api.language : 0; }

  function acquire() {
    if (!api.matchRunning || document.visibilityState !== 'visible' || lock || asking) return;
    if (!navigator.wakeLock) { api.wakeLockState = 'unsupported'; return; }
    asking = true;
    api.wakeLockRequests += 1;
    navigator.wakeLock.request('screen').then(function (l) {
      asking = false;
      lock = l;
      api.wakeLockState = 'held';
      l.addEventListener('release', function () {
        if (lock === l) { lock = null; api.wakeLockState = 'released'; }
      });
      if (!api.matchRunning) release();
    }, function (e) {
      asking = false;
      // A browser may refuse (no permission, a headless one): the game goes on all the same.
      api.wakeLockState = 'refused: ' + (e && e.name ? e.name : e);
    });
  }
  function release() {
    if (!lock) return;
    var l = lock;
    lock = null;
    api.wakeLockState = 'released';
    l.release().catch(function () {});
  }

  // Called by the game (WebPage.cpp) when a match starts or ends, or the language changes.
  api.setGameState = function (matchRunning, language) {
    api.language = language;
    api.matchRunning = !!matchRunning;
    if (api.matchRunning) acquire(); else release();
    if (api.updateShown) showUpdate();
  };

  // Hidden, the game stands still as on a phone in the background; shown again it goes on, and
  // the wake lock the browser dropped is asked for again.
  document.addEventListener('visibilitychange', function () {
    var visible = document.visibilityState === 'visible';
    if (globalThis.Module && Module.calledRun && Module._zarn_web_visible) Module._zarn_web_visible(visible ? 1 : 0);
    if (visible) {
      acquire();
      if (navigator.serviceWorker && navigator.serviceWorker.getRegistration)
        navigator.serviceWorker.getRegistration().then(function (r) { if (r) r.update().catch(function () {}); });
    }
  });

  function showUpdate() {
    var bar = document.getElementById('update');
    if (!bar) return;
    api.updateShown = true;
    bar.querySelector('span').textContent = TEXT.update[lang()];
    bar.querySelector('.reload').textContent = TEXT.reload[lang()];
    bar.querySelector('.later').textContent = TEXT.later[lang()];
    bar.style.display = 'flex';
  }
  api.acceptUpdate = function () {
    document.getElementById('update').style.display = 'none';
    api.updateShown = false;
    if (waiting) waiting.postMessage('skipWaiting');
    else location.reload();
  };
  api.dismissUpdate = function () {
    document.getElementById('update').style.display = 'none';
    api.updateShown = false;
  };

  function offerWhenInstalled(worker) {
    if (!worker) return;
    var offer = function () {
      if (worker.state === 'installed' && navigator.serviceWorker.controller) {
        waiting = worker;
        showUpdate();
      }
    };
    worker.addEventListener('statechange', offer);
    offer();
  }

  if ('serviceWorker' in navigator && window.isSecureContext) {
    window.addEventListener('load', function () {
      var bar = document.getElementById('update');
      bar.querySelector('.reload').onclick = api.acceptUpdate;
      bar.querySelector('.later').onclick = api.dismissUpdate;
      navigator.serviceWorker.addEventListener('controllerchange', function () {
        // Only a build the player let in reloads the page; the first install takes over quietly.
        if (waiting && !reloading) { reloading = true; location.reload(); }
      });
      navigator.serviceWorker.register('sw.js').then(function (reg) {
        offerWhenInstalled(reg.waiting);
        reg.addEventListener('updatefound', function () { offerWhenInstalled(reg.installing); });
        // A long-open tab looks for a new build now and then.
        setInterval(function () { reg.update().catch(function () {}); }, 3600 * 1000);
      }, function (e) {
        console.warn('zarn: the game cannot be kept for offline play: ' + e);
      });
    });
  }
  return api;
})();
