// The picture on the page: the programs' 320 x 200 pixels drawn whole-number
// times larger (nearest neighbour), which the browser then smooths to the
// picture's 4:3 box on the page; so pixels stay sharp at any size. Also
// the picture's layout among the page's other parts (the row of letters
// under it, the controls, the touch pad, the typing field), again at each
// change of the window's size or pixel ratio, and F9's choice between
// whole steps and the box that fills the page.
let canvas = document.getElementById('screen');
const stage = document.getElementById('stage');
const letters = document.getElementById('letters');

// The row of letters' height (gamepad.js draws it) for each CSS pixel of
// its width: it keeps the picture's pixel shape.
const LetterRowTall = 12 * 1.2 / 320;

const picture = document.createElement('canvas');
picture.width = 320;
picture.height = 200;
const pictureContext = picture.getContext('2d');
let screenContext = null;
let lowLatency = null;
let wholeSteps = true;
// The listeners on the picture, given again to each new canvas.
const pictureListeners = [];

// Listens on the picture's canvas, this one and any that replaces it.
export function onPicture(type, listener) {
  pictureListeners.push([type, listener]);
  canvas.addEventListener(type, listener);
}

// Where the picture is on the page, in CSS pixels.
export function pictureRect() {
  return canvas.getBoundingClientRect();
}

// The canvas on the page and its context. At a whole number of device
// pixels to the CSS pixel the context is desynchronized: what is drawn
// goes to the screen by itself, without a frame of the whole page, which
// a picture that changes every 30 ms (a twinkling star) would otherwise
// cost at each change. At other ratios such a canvas is placed on the
// screen a fraction of a pixel differently, so there it is an ordinary
// one. A context keeps the options it was made with: a change of ratio
// makes a new canvas.
function useCanvas(desynchronized) {
  if (lowLatency === desynchronized) return;
  if (lowLatency !== null) {
    const fresh = canvas.cloneNode(false);
    canvas.replaceWith(fresh);
    canvas = fresh;
    for (const [type, listener] of pictureListeners) canvas.addEventListener(type, listener);
  }
  lowLatency = desynchronized;
  screenContext = canvas.getContext('2d', { alpha: false, desynchronized });
}

export function layOut() {
  const rect = stage.getBoundingClientRect();
  const room = { width: Math.max(rect.width, 160), height: Math.max(window.innerHeight - chromeHeight(), 120) };
  // The picture's height and the row of letters' under it, for each CSS
  // pixel of their width.
  const tall = 3 / 4 + (letters.hidden ? 0 : LetterRowTall);
  let width;
  const whole = Math.floor(Math.min(room.width / 320, room.height / (320 * tall)));
  if (wholeSteps && whole >= 1) {
    width = 320 * whole;
  } else {
    width = Math.min(room.width, room.height / tall);
  }
  const height = width * 3 / 4;
  canvas.style.width = width + 'px';
  canvas.style.height = height + 'px';
  letters.style.width = width + 'px';
  letters.style.height = width * LetterRowTall + 'px';
  const ratio = window.devicePixelRatio || 1;
  let across = Math.max(1, Math.ceil(width * ratio / 320 - 1e-6));
  let down = Math.max(1, Math.ceil(height * ratio / 200 - 1e-6));
  // A box of whole device pixels per picture pixel both ways needs no
  // smoothing: the browser's own nearest-neighbour enlargement gives the
  // same pixels, and the canvas holds the picture at its own size, a
  // 25th or less of what it would hand to the screen at each change.
  const exact = Math.abs(width * ratio - 320 * across) < 1e-6 && Math.abs(height * ratio - 200 * down) < 1e-6;
  if (exact) across = down = 1;
  useCanvas(Number.isInteger(ratio));
  canvas.style.imageRendering = exact ? 'pixelated' : 'auto';
  if (canvas.width !== 320 * across || canvas.height !== 200 * down) {
    canvas.width = 320 * across;
    canvas.height = 200 * down;
  }
  drawPicture();
}

// F9: whole steps, or the 4:3 box as large as the page allows.
export function toggleWholeSteps() {
  wholeSteps = !wholeSteps;
  layOut();
}

// The height of what the page shows beside the picture (a part hidden, or
// left out in full screen, takes none); the row of letters is laid out
// with the picture.
function chromeHeight() {
  let height = 0;
  for (const id of ['controls', 'keys', 'pad', 'typing']) {
    height += document.getElementById(id).getBoundingClientRect().height;
  }
  return height;
}

// Draws the box of picture pixels at (x, y), or all of them.
function drawPicture(x = 0, y = 0, width = 320, height = 200) {
  const across = canvas.width / 320;
  const down = canvas.height / 200;
  screenContext.imageSmoothingEnabled = false;
  screenContext.drawImage(picture, x, y, width, height, x * across, y * down, width * across, height * down);
}

// Puts the box of `pixels` (the whole picture's RGBA bytes, read where
// they are, without a copy) on the screen.
export function present(pixels, x = 0, y = 0, width = 320, height = 200) {
  const image = new ImageData(new Uint8ClampedArray(pixels.buffer, pixels.byteOffset, 320 * 200 * 4), 320, 200);
  pictureContext.putImageData(image, 0, 0, x, y, width, height);
  drawPicture(x, y, width, height);
}

export function clearPicture() {
  const black = new Uint8ClampedArray(320 * 200 * 4);
  for (let i = 3; i < black.length; i += 4) black[i] = 255;
  present(black);
}

window.addEventListener('resize', layOut);
// A change of the device's pixel ratio alone (the window taken to another
// screen) lays the picture out again too.
function watchPixelRatio() {
  if (!window.matchMedia) return;
  window.matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)')
    .addEventListener('change', () => {
      layOut();
      watchPixelRatio();
    }, { once: true });
}
watchPixelRatio();
