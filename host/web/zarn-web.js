// The page's side of the game: the records folder kept in IndexedDB, leaderboards in local
// storage with their panel, mail links, sound unlocked by the first gesture, and the start.
'use strict';

var zarnWeb = (function () {
  var BOARDS_KEY = 'zarn.leaderboards';
  var TEXT = {
    title: ['Leaderboards', '排行榜', '排行榜'],
    board: ['Leaderboard', '排行榜', '排行榜'],
    best: ['Best', '最佳', '最佳'],
    last: ['Last', '最近', '最近'],
    count: ['Scores', '次數', '次数'],
    close: ['Close', '關閉', '关闭'],
    empty: ['No scores yet.', '尚無成績。', '尚无成绩。'],
    names: {
      'zarn.free.wins': ['Free mode: matches won', '自由模式：勝場', '自由模式：胜场'],
      'zarn.free.coins': ['Free mode: coins', '自由模式：金幣', '自由模式：金币'],
      'zarn.chip.base': ['Chip mode: chip base reached', '籌碼模式：籌碼底數', '筹码模式：筹码底数'],
      'zarn.chip.topscore': ['Chip mode: most chips', '籌碼模式：最多籌碼', '筹码模式：最多筹码'],
      'zarn.match.points': ['Points in one match', '單局分數', '单局分数']
    }
  };
  var MAIL = {
    address: 'zarn-feedback@example.org',
    contactSubject: ['Zarn feedback', 'Zarn 意見回饋', 'Zarn 意见反馈'],
    contactBody: ['Hello,\n\n', '你好，\n\n', '你好，\n\n'],
    shareSubject: ['Play Zarn with me', '一起玩 Zarn', '一起玩 Zarn'],
    shareBody: ['Zarn is a climbing card game for one player against three computer seats. Give it a try!',
                'Zarn 是一款爬升類紙牌遊戲：你對三位電腦玩家。來試試吧！',
                'Zarn 是一款爬升类纸牌游戏：你对三位电脑玩家。来试试吧！']
  };
  var syncing = false, syncAgain = false;

  var MAX_BOARDS_CHARS = 1 << 20; // five boards take a few hundred characters
  var told = {};

  function lang(l) { return l >= 0 && l <= 2 ? l : 0; }
  function problem(line) {
    if (told[line]) return;
    told[line] = true;
    console.error('zarn: ' + line);
  }
  function isValidId(id) {
    return typeof id === 'string' && id.length > 0 && id.length <= 127 && !/[\u0000-\u001f\u007f-\u009f]/.test(id);
  }
  function isScore(v) { return typeof v === 'number' && Number.isFinite(v); }
  // One board's standing, or null when the stored value is not one (a wrong type costs that board alone).
  function entryOf(v) {
    if (v === null || typeof v !== 'object' || Array.isArray(v)) return null;
    if (!isScore(v.best) || !isScore(v.last) || !Number.isSafeInteger(v.count) || v.count < 0) return null;
    return { best: v.best, last: v.last, count: v.count };
  }
  // The stored boards, read entry by entry. `unreadable` says why the stored value as a whole
  // cannot be read (it is then kept aside before the next score replaces it).
  function readBoards() {
    var out = { boards: Object.create(null), raw: null, unreadable: null };
    try { out.raw = localStorage.getItem(BOARDS_KEY); } catch (e) { out.unreadable = 'the local storage cannot be read: ' + e; return out; }
    if (out.raw === null) return out;
    var parsed;
    if (out.raw.length > MAX_BOARDS_CHARS) {
      out.unreadable = 'it is larger than ' + MAX_BOARDS_CHARS + ' characters';
    } else {
      try { parsed = JSON.parse(out.raw); } catch (e) { out.unreadable = 'it is not JSON'; }
    }
    if (!out.unreadable && (parsed === null || typeof parsed !== 'object' || Array.isArray(parsed))) {
      out.unreadable = 'it is not a set of leaderboards';
    }
    if (out.unreadable) {
      problem('cannot read the leaderboards "' + BOARDS_KEY + '" of this page: ' + out.unreadable);
      return out;
    }
    var ids = Object.keys(parsed), good = 0;
    ids.forEach(function (id) {
      var e = isValidId(id) ? entryOf(parsed[id]) : null;
      if (e) { out.boards[id] = e; good++; }
    });
    if (good < ids.length) problem('leaderboards of this page skipped: ' + (ids.length - good) + ' unreadable');
    if (ids.length > 0 && good === 0) out.unreadable = 'no entry of it is a leaderboard';
    return out;
  }
  function stamp() {
    var d = new Date(), two = function (n) { return (n < 10 ? '0' : '') + n; };
    return '' + d.getFullYear() + two(d.getMonth() + 1) + two(d.getDate()) + '-' + two(d.getHours()) +
           two(d.getMinutes()) + two(d.getSeconds());
  }
  // Before a write replaces a stored value that could not be read: a copy of it under
  // "<key>.unreadable-DATE-TIME", and the player told (the console and the game's notice).
  function keepAside(r) {
    if (!r.unreadable || r.raw === null) return true;
    var key = BOARDS_KEY + '.unreadable-' + stamp();
    for (var n = 2; localStorage.getItem(key) !== null && n < 100; n++) key = BOARDS_KEY + '.unreadable-' + stamp() + '-' + n;
    try {
      localStorage.setItem(key, r.raw);
    } catch (e) {
      problem('the unreadable leaderboards cannot be kept aside (' + e + '); the score is not saved');
      return false;
    }
    var line = '"' + BOARDS_KEY + '" could not be read (' + r.unreadable + '); it is kept as "' + key + '"';
    if (globalThis.Module && Module._zarn_web_kept_aside) Module.ccall('zarn_web_kept_aside', null, ['string'], [line]);
    else console.error('zarn: ' + line);
    return true;
  }
  function saveBoards(b) {
    try { localStorage.setItem(BOARDS_KEY, JSON.stringify(b)); return true; } catch (e) { problem('leaderboards not kept: ' + e); return false; }
  }

  var api = {
    language: 0,
    // Posts a score; never throws into the game. False when it was not kept.
    submitScore: function (id, score) {
      if (!isValidId(id) || !isScore(score)) { problem('leaderboard score ignored: bad identifier or score'); return false; }
      var r = readBoards();
      if (!keepAside(r)) return false;
      var b = r.boards, e = b[id] || { best: score, last: score, count: 0 };
      e.best = Math.max(e.best, score);
      e.last = score;
      e.count = Math.min(e.count + 1, Number.MAX_SAFE_INTEGER);
      b[id] = e;
      return saveBoards(b);
    },
    showLeaderboards: function (selected, language) {
      var l = lang(language), b = readBoards().boards;
      var box = document.getElementById('boards');
      box.querySelector('h2').textContent = TEXT.title[l];
      var table = box.querySelector('table');
      table.textContent = '';
      var ids = Object.keys(TEXT.names).filter(function (id) { return b[id]; });
      Object.keys(b).forEach(function (id) { if (ids.indexOf(id) < 0) ids.push(id); });
      if (ids.length === 0) {
        var r0 = table.insertRow(), c0 = r0.insertCell();
        c0.textContent = TEXT.empty[l];
      } else {
        var head = table.insertRow();
        [TEXT.board[l], TEXT.best[l], TEXT.last[l], TEXT.count[l]].forEach(function (t) {
          var th = document.createElement('th'); th.textContent = t; head.appendChild(th);
        });
        ids.forEach(function (id) {
          var r = table.insertRow(), e = b[id];
          if (id === selected) r.className = 'selected';
          [TEXT.names[id] ? TEXT.names[id][l] : id, e.best, e.last, e.count].forEach(function (t) {
            r.insertCell().textContent = String(t);
          });
        });
      }
      var close = box.querySelector('button');
      close.textContent = TEXT.close[l];
      close.onclick = api.hideLeaderboards;
      box.style.display = 'flex';
      close.focus();
    },
    hideLeaderboards: function () {
      document.getElementById('boards').style.display = 'none';
      document.getElementById('canvas').focus();
    },
    leaderboardsShown: function () { return document.getElementById('boards').style.display === 'flex'; },
    mail: function (share, language) {
      var l = lang(language);
      var to = share ? '' : MAIL.address;
      var subject = share ? MAIL.shareSubject[l] : MAIL.contactSubject[l];
      var body = share ? MAIL.shareBody[l] : MAIL.contactBody[l];
      window.location.href = 'mailto:' + to + '?subject=' + encodeURIComponent(subject) + '&body=' + encodeURIComponent(body);
    },
    // Writes /data back to IndexedDB; a save made while one is running is written after it.
    flush: function () {
      if (syncing) { syncAgain = true; return; }
      syncing = true;
      FS.syncfs(false, function (err) {
        syncing = false;
        if (err) console.error('zarn: progress could not be stored in the browser: ' + err);
        if (syncAgain) { syncAgain = false; api.flush(); }
      });
    },
    framesDrawn: 0,
    // 'loading', 'running', 'busy' (another tab holds the game) or 'failed'.
    state: 'loading'
  };

  document.addEventListener('keydown', function (e) {
    if (api.leaderboardsShown() && (e.key === 'Escape' || e.key === 'Enter')) {
      e.preventDefault();
      e.stopPropagation();
      api.hideLeaderboards();
    }
  }, true);

  // Browsers keep sound off until the page is touched, clicked or typed on.
  function unlockSound() {
    var sdl = globalThis.Module && Module.SDL2;
    if (sdl && sdl.audioContext && sdl.audioContext.state === 'suspended') sdl.audioContext.resume();
  }
  ['pointerdown', 'touchstart', 'keydown'].forEach(function (t) { document.addEventListener(t, unlockSound, true); });

  // An idle game waits on a timer; anything the player does wakes it for the next frame.
  function wake() {
    if (globalThis.Module && Module.calledRun && Module._zarn_web_wake) Module._zarn_web_wake();
  }
  ['pointerdown', 'pointerup', 'pointermove', 'touchstart', 'touchmove', 'touchend', 'keydown', 'keyup', 'wheel',
   'resize', 'focus', 'visibilitychange'].forEach(function (t) { window.addEventListener(t, wake, true); });
  return api;
})();

var Module = {
  canvas: document.getElementById('canvas'),
  print: function (t) { console.log(t); },
  printErr: function (t) { console.error(t); },
  preRun: [function () {
    FS.mkdir('/data');
    FS.mount(IDBFS, {}, '/data');
  }],
  onRuntimeInitialized: function () {
    var status = document.getElementById('status');
    // One game per origin, as the desktop keeps one per data folder: the first tab holds the
    // lock while it lives; another tab says so and starts nothing.
    function start() {
      FS.syncfs(true, function (err) {
        if (err) console.error('zarn: stored progress could not be read: ' + err);
        var canvas = document.getElementById('canvas');
        var w = canvas.clientWidth, h = canvas.clientHeight;
        // ?seed=N deals every match from that seed, as the headless runner's --seed does.
        var seed = new URLSearchParams(window.location.search).get('seed');
        if (seed !== null && /^[0-9]{1,15}$/.test(seed)) Module.ccall('zarn_web_set_seed', null, ['number'], [Number(seed)]);
        if (Module.ccall('zarn_web_start', 'number', ['number', 'number'], [w, h]) !== 0) {
          var why = Module.ccall('zarn_web_start_error', 'string', [], []);
          status.textContent = 'The game could not start' + (why ? ': ' + why : ' (see the console).');
          zarnWeb.state = 'failed';
          return;
        }
        zarnWeb.state = 'running';
        status.style.display = 'none';
        canvas.focus();
      });
    }
    function busy() {
      FS.syncfs(true, function () { // the running game's language, as its settings hold it
        var text = Module.ccall('zarn_web_busy_text', 'string', [], []);
        console.log('zarn: the game is already running in another tab of this browser');
        status.textContent = text;
        zarnWeb.state = 'busy';
      });
    }
    if (!(navigator.locks && navigator.locks.request)) { start(); return; }
    navigator.locks.request('zarn-game', { ifAvailable: true }, function (lock) {
      if (!lock) { busy(); return; }
      start();
      return new Promise(function () {}); // held until the page goes
    });
  }
};
