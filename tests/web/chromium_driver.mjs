// A small driver of Debian's chromium for the page's tests and benchmark,
// with node's built-ins only: chromium's DevTools protocol over
// --remote-debugging-pipe (it reads commands from file descriptor 3 and
// writes answers and events to 4, each a JSON message ended by a NUL byte).
//
// It offers the few calls the tests make, under the names and with the
// behaviour of the usual node drivers, so that a test reads as any browser
// test does:
//   launch({executable, args}) -> browser: newPage(), clearLocalStorage(origin),
//     process(), close()
//   page: setViewport, goto, evaluate, waitForFunction, $eval,
//     evaluateOnNewDocument, on('request' | 'response' | 'requestfailed' |
//     'console' | 'pageerror'), waitForNetworkIdle, bringToFront, screenshot, close; page.keyboard.press/down/up, page.mouse.click,
//     page.touchscreen.tap.
// Keys, clicks and taps are real input events (Input.dispatch*Event): the
// browser makes of them what a real keyboard, mouse or finger gives a page,
// trusted events included.
import {spawn} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

function sleep(ms) { return new Promise((resolve) => setTimeout(resolve, ms)); }

// An error the browser answered a command with (not the page's own).
class ProtocolError extends Error {}

// --- The pipe: commands by number, their answers, and events by session
// (the browser's own under '').
class Connection {
  constructor(toBrowser, fromBrowser) {
    this.toBrowser = toBrowser;
    this.nextId = 1;
    this.calls = new Map();
    this.sessions = new Map();
    this.ended = null;
    let partial = [];
    fromBrowser.on('data', (chunk) => {
      let start = 0;
      for (let end = chunk.indexOf(0); end !== -1; end = chunk.indexOf(0, start)) {
        partial.push(chunk.subarray(start, end));
        this.receive(JSON.parse(Buffer.concat(partial).toString('utf8')));
        partial = [];
        start = end + 1;
      }
      if (start < chunk.length) partial.push(chunk.subarray(start));
    });
    // A write after chromium has gone fails here; the call is failed by end().
    toBrowser.on('error', () => {});
  }

  send(method, params = {}, sessionId = undefined) {
    if (this.ended) return Promise.reject(new ProtocolError(method + ': ' + this.ended));
    const id = this.nextId++;
    const message = sessionId ? {id, method, params, sessionId} : {id, method, params};
    return new Promise((resolve, reject) => {
      this.calls.set(id, {method, resolve, reject});
      this.toBrowser.write(JSON.stringify(message) + '\0');
    });
  }

  receive(message) {
    if (message.id !== undefined) {
      const call = this.calls.get(message.id);
      if (!call) return;
      this.calls.delete(message.id);
      if (message.error)
        call.reject(new ProtocolError(call.method + ': ' + message.error.message));
      else
        call.resolve(message.result);
      return;
    }
    const listener = this.sessions.get(message.sessionId || '');
    if (listener) listener(message.method, message.params);
  }

  // Fails every call still waiting for its answer, and every later one.
  end(reason) {
    if (this.ended) return;
    this.ended = reason;
    for (const call of this.calls.values())
      call.reject(new ProtocolError(call.method + ': ' + reason));
    this.calls.clear();
  }
}

// Browsers still running when node exits are stopped with it.
const running = new Set();
process.on('exit', () => {
  for (const child of running) {
    try {
      process.kill(-child.pid, 'SIGKILL');
    } catch {
      child.kill('SIGKILL');
    }
  }
});

// Starts chromium with `args` in a fresh profile of its own (removed at
// close); it answers within `timeoutMs` or the launch fails with what it
// said on stderr.
export async function launch({executable, args = [], timeoutMs = 30000}) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'quillory-chromium-'));
  const child = spawn(
      executable, [...args, '--user-data-dir=' + profile, '--remote-debugging-pipe', 'about:blank'],
      // A process group of its own, so that close() can end every process
      // the browser started.
      {stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'], detached: true});
  running.add(child);
  let said = '';
  child.stderr.on('data', (chunk) => {
    said = (said + chunk.toString('utf8')).slice(-4000);
  });
  const connection = new Connection(child.stdio[3], child.stdio[4]);
  const exited = new Promise((resolve) => {
    child.once('exit', (code, signal) => {
      running.delete(child);
      connection.end(
          'chromium ended (' + (signal || 'status ' + code) + ')' +
          (said ? '; it said:\n' + said : ''));
      resolve();
    });
  });
  child.once('error', (error) => {
    running.delete(child);
    connection.end('chromium could not be started: ' + error.message);
  });
  const browser = new Browser(child, connection, profile, exited);
  let timer;
  const late = new Promise((resolve, reject) => {
    timer = setTimeout(
        () => reject(new Error(
            'chromium did not answer within ' + timeoutMs + ' ms' +
            (said ? '; it said:\n' + said : ''))),
        timeoutMs);
  });
  try {
    await Promise.race([connection.send('Browser.getVersion'), late]);
  } catch (error) {
    await browser.close();
    throw error;
  } finally {
    clearTimeout(timer);
  }
  return browser;
}

class Browser {
  constructor(child, connection, profile, exited) {
    this.child = child;
    this.connection = connection;
    this.profile = profile;
    this.exited = exited;
  }

  // The browser's process (the benchmark measures its CPU).
  process() { return this.child; }

  // Forgets what the pages of `origin` keep in local storage (asked
  // through a blank tab of its own: the browser itself does not answer it).
  async clearLocalStorage(origin) {
    const tab = await this.newPage();
    await tab.send('Storage.clearDataForOrigin', {origin, storageTypes: 'local_storage'});
    await tab.close();
  }

  // A new tab, attached to one session of its own.
  async newPage() {
    const {targetId} = await this.connection.send('Target.createTarget', {url: 'about:blank'});
    const {sessionId} =
        await this.connection.send('Target.attachToTarget', {targetId, flatten: true});
    const page = new Page(this.connection, targetId, sessionId);
    await Promise.all([
      page.send('Page.enable'),
      page.send('Page.setLifecycleEventsEnabled', {enabled: true}),
      page.send('Network.enable'),
      page.send('Runtime.enable'),
    ]);
    return page;
  }

  // Asks chromium to close, stops it when it does not within 10 s, and
  // removes its profile.
  async close() {
    if (!this.connection.ended) {
      const stop = setTimeout(() => this.child.kill('SIGKILL'), 10000);
      await this.connection.send('Browser.close').catch(() => {});
      await this.exited;
      clearTimeout(stop);
    }
    // A browser that was killed leaves its helper processes (renderers, the
    // zygote) running and writing into the profile: its process group, of
    // its own since the launch, is ended before the profile is removed.
    try {
      process.kill(-this.child.pid, 'SIGKILL');
    } catch {
      // The group has ended already.
    }
    fs.rmSync(this.profile, {recursive: true, force: true, maxRetries: 10, retryDelay: 50});
  }
}

// The keys of a US keyboard by the name a test gives them (a character, or
// the key's name): what the browser's KeyboardEvent is to carry.
const Keys = new Map();
function defineKey(name, key, code, keyCode, text = '') {
  Keys.set(name, {key, code, keyCode, text});
}
for (let letter = 65; letter <= 90; ++letter) {
  const upper = String.fromCharCode(letter);
  defineKey(upper, upper, 'Key' + upper, letter, upper);
  defineKey(upper.toLowerCase(), upper.toLowerCase(), 'Key' + upper, letter, upper.toLowerCase());
}
for (let digit = 0; digit <= 9; ++digit) {
  const shifted = ')!@#$%^&*('[digit];
  defineKey(String(digit), String(digit), 'Digit' + digit, 48 + digit, String(digit));
  defineKey(shifted, shifted, 'Digit' + digit, 48 + digit, shifted);
}
for (const [code, keyCode, plain, shifted] of [
         ['Minus', 189, '-', '_'], ['Equal', 187, '=', '+'], ['BracketLeft', 219, '[', '{'],
         ['BracketRight', 221, ']', '}'], ['Backslash', 220, '\\', '|'],
         ['Semicolon', 186, ';', ':'], ['Quote', 222, '\'', '"'], ['Backquote', 192, '`', '~'],
         ['Comma', 188, ',', '<'], ['Period', 190, '.', '>'], ['Slash', 191, '/', '?']]) {
  defineKey(plain, plain, code, keyCode, plain);
  defineKey(shifted, shifted, code, keyCode, shifted);
}
defineKey('Space', ' ', 'Space', 32, ' ');
defineKey(' ', ' ', 'Space', 32, ' ');
defineKey('Enter', 'Enter', 'Enter', 13, '\r');
for (const [name, keyCode] of [
         ['Tab', 9], ['Backspace', 8], ['Escape', 27], ['Delete', 46], ['Insert', 45], ['Home', 36],
         ['End', 35], ['PageUp', 33], ['PageDown', 34], ['ArrowLeft', 37], ['ArrowUp', 38],
         ['ArrowRight', 39], ['ArrowDown', 40]]) {
  defineKey(name, name, name, keyCode);
}
for (let f = 1; f <= 12; ++f) defineKey('F' + f, 'F' + f, 'F' + f, 111 + f);
// The modifiers, held down between down() and up(), and the bit of each in
// the protocol's modifiers.
const Modifiers = new Map([['Alt', 1], ['Control', 2], ['Meta', 4], ['Shift', 8]]);
for (const [name, keyCode] of [['Alt', 18], ['Control', 17], ['Meta', 91], ['Shift', 16]]) {
  defineKey(name, name, name + 'Left', keyCode);
}

function describeKey(name) {
  const key = Keys.get(name);
  if (!key) throw new Error('keyboard: no key named ' + JSON.stringify(name));
  return key;
}

class Keyboard {
  constructor(page) {
    this.page = page;
    this.modifiers = 0;
  }

  // A key going down: a key with a character types it (keydown, keypress,
  // input), as on a real keyboard.
  async down(name) {
    const key = describeKey(name);
    this.modifiers |= Modifiers.get(name) || 0;
    await this.page.send('Input.dispatchKeyEvent', {
      type: key.text ? 'keyDown' : 'rawKeyDown',
      modifiers: this.modifiers,
      key: key.key,
      code: key.code,
      windowsVirtualKeyCode: key.keyCode,
      text: key.text,
      unmodifiedText: key.text,
      autoRepeat: false,
      isKeypad: false,
    });
  }

  async up(name) {
    const key = describeKey(name);
    this.modifiers &= ~(Modifiers.get(name) || 0);
    await this.page.send('Input.dispatchKeyEvent', {
      type: 'keyUp',
      modifiers: this.modifiers,
      key: key.key,
      code: key.code,
      windowsVirtualKeyCode: key.keyCode,
    });
  }

  async press(name, {delay = 0} = {}) {
    await this.down(name);
    if (delay) await sleep(delay);
    await this.up(name);
  }
}

class Mouse {
  constructor(page) { this.page = page; }

  // Moves to (x, y) in CSS pixels of the viewport, presses and releases.
  async click(x, y, {button = 'left', clickCount = 1, delay = 0} = {}) {
    const buttons = {left: 1, right: 2, middle: 4}[button];
    await this.page.send('Input.dispatchMouseEvent', {type: 'mouseMoved', x, y});
    await this.page.send(
        'Input.dispatchMouseEvent', {type: 'mousePressed', x, y, button, buttons, clickCount});
    if (delay) await sleep(delay);
    await this.page.send(
        'Input.dispatchMouseEvent', {type: 'mouseReleased', x, y, button, buttons: 0, clickCount});
  }
}

class Touchscreen {
  constructor(page) { this.page = page; }

  // One finger down at (x, y) and up again: touch events, pointer events
  // and the click a tap makes.
  async tap(x, y) {
    const point =
        {x: Math.round(x), y: Math.round(y), radiusX: 0.5, radiusY: 0.5, force: 0.5, id: 0};
    await this.page.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [point]});
    await this.page.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
  }
}

// A function and its arguments as an expression for the page.
function callText(fn, args) {
  const values = args.map((value) => (value === undefined ? 'undefined' : JSON.stringify(value)));
  return '(' + fn.toString() + ')(' + values.join(', ') + ')';
}

class Page {
  constructor(connection, targetId, sessionId) {
    this.connection = connection;
    this.targetId = targetId;
    this.sessionId = sessionId;
    this.keyboard = new Keyboard(this);
    this.mouse = new Mouse(this);
    this.touchscreen = new Touchscreen(this);
    this.listeners = {request: [], response: [], requestfailed: [], console: [], pageerror: []};
    this.urls = new Map();     // each request's URL, by its id
    this.loading = new Set();  // the network requests not yet finished or failed
    this.loaded = new Set();   // the documents (loader ids) whose load event came
    this.onLoad = () => {};
    connection.sessions.set(sessionId, (method, params) => this.receive(method, params));
  }

  send(method, params = {}) { return this.connection.send(method, params, this.sessionId); }

  emit(event, value) {
    for (const listener of this.listeners[event]) listener(value);
  }

  receive(method, params) {
    if (method === 'Network.requestWillBeSent') {
      // A blob: or data: URL is read in the browser, not fetched; a worker
      // started from one reports no end of it here.
      if (!/^(blob|data):/.test(params.request.url)) this.loading.add(params.requestId);
      this.urls.set(params.requestId, params.request.url);
      this.emit('request', {url: () => params.request.url, method: () => params.request.method});
    } else if (method === 'Network.responseReceived') {
      const {url, status} = params.response;
      this.emit('response', {url: () => url, status: () => status});
    } else if (method === 'Network.loadingFinished' || method === 'Network.loadingFailed') {
      this.loading.delete(params.requestId);
      // A request given up because the page went elsewhere or closed did
      // not fail.
      if (method === 'Network.loadingFailed' && !params.canceled) {
        const url = this.urls.get(params.requestId) || '';
        this.emit('requestfailed', {url: () => url, failure: () => ({errorText: params.errorText})});
      }
      this.urls.delete(params.requestId);
    } else if (method === 'Runtime.consoleAPICalled') {
      const text = params.args.map((arg) => (arg.value !== undefined ? String(arg.value) : arg.description || ''))
          .join(' ');
      this.emit('console', {type: () => params.type, text: () => text});
    } else if (method === 'Runtime.exceptionThrown') {
      // An uncaught exception or an unhandled rejection in the page.
      const details = params.exceptionDetails;
      // The text says which ("Uncaught", "Uncaught (in promise)").
      const exception = details.exception || {};
      const described = exception.description ||
          (exception.value !== undefined ? JSON.stringify(exception.value) : '');
      const error = new Error(described ? details.text + ' ' + described : details.text);
      this.emit('pageerror', error);
    } else if (method === 'Page.lifecycleEvent' && params.name === 'load') {
      this.loaded.add(params.loaderId);
      this.onLoad();
    }
  }

  // 'request': each request the page makes, as it is sent; 'response':
  // each answer (its url() and status()); 'requestfailed': a request that
  // got no answer (its url() and failure().errorText); 'console': each
  // console call (its type() and text()); 'pageerror': an Error for each
  // uncaught exception or unhandled rejection.
  on(event, listener) {
    if (!this.listeners[event]) throw new Error('page.on: no event ' + event);
    this.listeners[event].push(listener);
  }

  async setViewport({width, height, deviceScaleFactor = 1, isMobile = false, hasTouch = false}) {
    await this.send(
        'Emulation.setDeviceMetricsOverride', {width, height, deviceScaleFactor, mobile: isMobile});
    await this.send('Emulation.setTouchEmulationEnabled', {enabled: hasTouch, maxTouchPoints: 1});
  }

  // Navigates and waits for the new document's load event.
  async goto(url, {timeout = 30000} = {}) {
    const {loaderId, errorText} = await this.send('Page.navigate', {url});
    if (errorText) throw new Error('goto ' + url + ': ' + errorText);
    // Without a new document (a link within the page) there is nothing to wait for.
    if (!loaderId) return;
    const deadline = Date.now() + timeout;
    await new Promise((resolve, reject) => {
      const timer = setTimeout(() => {
        this.onLoad = () => {};
        reject(new Error('goto ' + url + ': not loaded within ' + timeout + ' ms'));
      }, Math.max(0, deadline - Date.now()));
      this.onLoad = () => {
        if (!this.loaded.has(loaderId)) return;
        clearTimeout(timer);
        this.onLoad = () => {};
        resolve();
      };
      this.onLoad();
    });
  }

  // Runs fn(...args) in the page (args as JSON) and gives its value, a
  // promise's once it settles; what it throws is thrown here. As a user's
  // action, it may do what only a user may (start sound, full screen).
  async evaluate(fn, ...args) {
    const expression = typeof fn === 'function' ? callText(fn, args) : String(fn);
    const {result, exceptionDetails} = await this.send(
        'Runtime.evaluate',
        {expression, awaitPromise: true, returnByValue: true, userGesture: true});
    if (exceptionDetails) {
      const exception = exceptionDetails.exception;
      throw new Error(
          'evaluate: ' + ((exception && exception.description) || exceptionDetails.text));
    }
    return result.value;
  }

  // Waits until fn(...args) gives a true value in the page, and gives it;
  // a document that is replaced meanwhile is waited through.
  async waitForFunction(fn, {timeout = 30000, polling = 25} = {}, ...args) {
    const deadline = Date.now() + timeout;
    let lost = '';
    for (;;) {
      try {
        const value = await this.evaluate(fn, ...args);
        if (value) return value;
        lost = '';
      } catch (error) {
        // The browser's refusal (no document to run in, while one is
        // replaced) is waited through; what the page throws is not.
        if (!(error instanceof ProtocolError) || this.connection.ended) throw error;
        lost = ' (last: ' + error.message + ')';
      }
      if (Date.now() >= deadline) {
        throw new Error(
            'waitForFunction: not true within ' + timeout + ' ms: ' + fn.toString() + lost);
      }
      await sleep(polling);
    }
  }

  // fn(the first element `selector` matches, ...args), in the page.
  async $eval(selector, fn, ...args) {
    const values = args.map((value) => JSON.stringify(value)).join(', ');
    return this.evaluate(
        '(() => { const element = document.querySelector(' + JSON.stringify(selector) +
        '); if (!element) throw new Error(' + JSON.stringify('no element matches ' + selector) +
        '); return (' + fn.toString() + ')(element' + (values ? ', ' + values : '') + '); })()');
  }

  // fn(...args) runs in every document the page opens from now on, before
  // the document's own scripts.
  async evaluateOnNewDocument(fn, ...args) {
    const source = typeof fn === 'function' ? callText(fn, args) : String(fn);
    await this.send('Page.addScriptToEvaluateOnNewDocument', {source});
  }

  // Waits until no request has been under way for `idleTime` ms.
  async waitForNetworkIdle({idleTime = 500, timeout = 30000} = {}) {
    const deadline = Date.now() + timeout;
    let idleSince = Date.now();
    for (;;) {
      if (this.loading.size)
        idleSince = Date.now();
      else if (Date.now() - idleSince >= idleTime)
        return;
      if (Date.now() >= deadline) {
        throw new Error('waitForNetworkIdle: ' + this.loading.size + ' requests still under way');
      }
      await sleep(20);
    }
  }

  async bringToFront() { await this.send('Page.bringToFront'); }

  // The viewport as PNG, written to `path` when given.
  async screenshot({path: file} = {}) {
    const {data} = await this.send('Page.captureScreenshot', {format: 'png'});
    const png = Buffer.from(data, 'base64');
    if (file) fs.writeFileSync(file, png);
    return png;
  }

  async close() {
    await this.connection.send('Target.closeTarget', {targetId: this.targetId});
    this.connection.sessions.delete(this.sessionId);
  }
}
