// The picture on the page: the programs' 320 x 200 pixels drawn whole-number
// times larger (nearest neighbour), which the browser then smooths to the
// picture's 4:3 box on the page; so pixels stay sharp at any size. Also
// the picture's size among the page's other parts (layout.js), again at
// each change of the window's size or pixel ratio, and F9's choice between
// the box as large as the room and whole steps, kept between visits.
import { arrangePage, pictureWidth } from './layout.js';
import { keepSetting, settings } from './settings.js';

let canvas = document.getElementById('screen');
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
let wholeSteps = settings.wholeSteps;
// The listeners on the picture, given again to each new canvas.
const pictureListeners = [];

// Listens on the picture's canvas, this one and any that replaces it.
export function onPicture(type, listener) {
  pictureListeners.push([type, listener]);
  canvas.addEventListener(type, listener);
}

// The picture's canvas now (a change of ratio replaces it).
export function pictureCanvas() {
  return canvas;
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
    const focused = document.activeElement === canvas;
    canvas.replaceWith(fresh);
    canvas = fresh;
    if (focused) canvas.focus();
    for (const [type, listener] of pictureListeners) canvas.addEventListener(type, listener);
  }
  lowLatency = desynchronized;
  screenContext = canvas.getContext('2d', { alpha: false, desynchronized });
}

export function layOut() {
  // The picture's height and the row of letters' under it, for each CSS
  // pixel of their width.
  const tall = 3 / 4 + (letters.hidden ? 0 : LetterRowTall);
  const ratio = window.devicePixelRatio || 1;
  const width = pictureWidth(arrangePage(tall, document.fullscreenElement !== null), ratio, wholeSteps);
  const height = width * 3 / 4;
  canvas.style.width = width + 'px';
  canvas.style.height = height + 'px';
  letters.style.width = width + 'px';
  letters.style.height = width * LetterRowTall + 'px';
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

// F9: the picture as large as the room, or in whole steps.
export function toggleWholeSteps() {
  setWholeSteps(!wholeSteps);
}

export function setWholeSteps(on) {
  wholeSteps = on;
  keepSetting('wholeSteps', wholeSteps);
  layOut();
}

export function wholeStepsOn() {
  return wholeSteps;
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
