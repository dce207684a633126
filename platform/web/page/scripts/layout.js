// The page's arrangement around the picture: the picture above the page's
// other parts (the introduction over it, the touch pad and the controls
// under it), or beside a column that holds them, or, while the introduction
// is open on a page too short for it over the pad (a phone on its side),
// between the introduction and the pad; of these, the one that leaves the
// picture the larger room while the introduction keeps room to be read,
// the pad waiting under it until it folds where that room is short.
// In full screen the picture has the whole screen, but where the touch pad
// is in use: a finger has no other keys, nor another way out of full
// screen, so the pad and the controls stay beside the picture there, the
// introduction and the place's parts left out.
// And the picture's size in that room, the largest 4:3 box, at exact
// device-pixel steps where they cost under a tenth of it, or in whole steps
// of 320 device pixels across while F9 asks for them.
const magazine = document.getElementById('magazine');
const side = document.getElementById('side');
const introduction = document.getElementById('introduction');
const pad = document.getElementById('pad');

// The margin around the picture, where its focus ring shows.
const Margin = 4;
// The narrowest column beside the picture: the touch pad's five keys of
// 44 CSS pixels and their gaps, or the controls in two rows.
const ColumnWidth = 260;
// The least room the open introduction is read in: a column about 26 of
// its letters wide, and a box of about 11 of its lines with Start reading
// under them (or the whole of it, where it is shorter).
const IntroductionWidth = 240;
const IntroductionHeight = 260;
// The narrowest picture worth making way for the introduction: under this,
// the picture keeps its room and the introduction has what is left.
const LeastPicture = 128;
// Above the introduction, the picture keeps nine tenths of the page's
// width at least: it fills the width of a phone held upright.
const WidthKept = 0.9;
// A box of picture pixels of whole device pixels both ways: 5 across and 6
// down, the 4:3 shape of a 320 x 200 picture.
const ExactStep = 320 * 5;

const Arrangements = ['stacked', 'beside', 'columns'];

function pageSize() {
  return { width: document.documentElement.clientWidth, height: document.documentElement.clientHeight };
}

function arrange({ kind, column = ColumnWidth, introductionWidth = IntroductionWidth, padWaits = false }) {
  for (const name of Arrangements) magazine.classList.toggle(name, name === kind);
  magazine.classList.toggle('pad-waits', padWaits);
  magazine.style.setProperty('--side-width', column + 'px');
  magazine.style.setProperty('--introduction-width', introductionWidth + 'px');
  introduction.style.maxHeight = '';
  side.style.maxHeight = '';
  side.style.overflowY = '';
}

const heightOf = (element) => element.getBoundingClientRect().height;

// Whether the introduction is shown: open, and not in full screen.
let introductionShown = false;

// The room the open introduction needs to be read in, as it is arranged
// now: its whole height where that is less; 0 when it is folded.
function introductionNeeds() {
  return introductionShown ? Math.min(introduction.scrollHeight, IntroductionHeight) : 0;
}

// Each arrangement as a plan: its kind, the picture's largest width in CSS
// pixels (for a picture `tall` times as high as it is wide), the columns'
// widths, whether the pad waits, the open introduction's height and
// whether it has its room there.

// The introduction above, the side under the picture: the introduction has
// what the picture leaves, the picture shrinking for it as far as it needs
// and nine tenths of the width allow.
// Where the side is taller than the room under that picture (the place's
// parts opened on a small phone, the code shown, a message), the side
// scrolls under a picture of nine tenths of the width, or of half the
// page's height where that is less, rather than the picture shrinking out
// of sight.
function stacked(page, tall, padWaits) {
  const plan = { kind: 'stacked', padWaits };
  arrange(plan);
  const full = page.width - 2 * Margin;
  const free = page.height - heightOf(side) - 2 * Margin;
  const needs = introductionNeeds();
  const least = Math.min(WidthKept * full, (page.height - 2 * Margin) / 2 / tall);
  plan.width = Math.max(0, least, Math.min(full, free / tall, Math.max(WidthKept * full, (free - needs) / tall)));
  plan.sideHeight = free < plan.width * tall ? page.height - 2 * Margin - plan.width * tall : null;
  plan.introductionHeight = Math.max(0, free - plan.width * tall);
  plan.readable = !introductionShown || (plan.introductionHeight >= needs - 0.5 && page.width >= IntroductionWidth);
  return plan;
}

// The picture as tall as the page, a column on its right as narrow as its
// parts allow: the introduction over the side. A column taller than the
// page scrolls.
function beside(page, tall, padWaits) {
  const width = Math.min(page.width - ColumnWidth - 2 * Margin, (page.height - 2 * Margin) / tall);
  if (width <= 0) return null;
  const plan = { kind: 'beside', width, column: Math.floor(page.width - width - 2 * Margin), padWaits };
  arrange(plan);
  plan.introductionHeight = introductionShown ? page.height - heightOf(side) : 0;
  plan.readable = !introductionShown || plan.introductionHeight >= introductionNeeds() - 0.5;
  return plan;
}

// The introduction, the picture and the side in three columns, the
// introduction's as wide as the picture leaves it: only while it is open.
function columns(page, tall) {
  if (!introductionShown) return null;
  const width = Math.min(page.width - ColumnWidth - IntroductionWidth - 2 * Margin, (page.height - 2 * Margin) / tall);
  if (width < LeastPicture) return null;
  const plan = { kind: 'columns', width, introductionWidth: Math.floor(page.width - width - ColumnWidth - 2 * Margin) };
  arrange(plan);
  plan.introductionHeight = page.height;
  plan.readable = page.height >= introductionNeeds();
  return plan;
}

// Of plans, the one with the largest picture; of two alike, the first, or
// the one with the more room for the introduction where `byRoom`.
function largest(plans, byRoom) {
  return plans.reduce((a, b) => {
    if (Math.abs(b.width - a.width) > 0.5) return b.width > a.width ? b : a;
    return byRoom && b.introductionHeight > a.introductionHeight ? b : a;
  });
}

// Arranges the page for a picture whose height (with the row of letters
// under it) is `tall` times its width, and gives the picture's room: its
// largest width in CSS pixels. Of the arrangements where the introduction
// can be read beside a picture of LeastPicture at least, the one with the
// largest picture, with the pad shown where there is one, else with the
// pad waiting; where there is none, the largest picture with the most room
// for the introduction.
export function arrangePage(tall, fullScreen) {
  const page = pageSize();
  const padKept = fullScreen && !pad.hidden;
  magazine.classList.toggle('pad-kept', padKept);
  if (fullScreen && !padKept) return Math.min(page.width - 2 * Margin, (page.height - 2 * Margin) / tall);
  introductionShown = !introduction.hidden && !fullScreen;
  const plans = [stacked(page, tall, false), beside(page, tall, false), columns(page, tall)];
  if (!pad.hidden && introductionShown) plans.push(stacked(page, tall, true), beside(page, tall, true));
  const possible = plans.filter(Boolean);
  const readable = possible.filter((plan) => plan.readable && plan.width >= LeastPicture);
  const padShown = readable.filter((plan) => !plan.padWaits);
  const best = largest(padShown.length ? padShown : readable.length ? readable : possible, !readable.length);
  arrange(best);
  if (best.kind === 'stacked' && introductionShown) introduction.style.maxHeight = best.introductionHeight + 'px';
  if (best.sideHeight) {
    side.style.maxHeight = best.sideHeight + 'px';
    side.style.overflowY = 'auto';
  }
  return best.width;
}

// The picture's width in CSS pixels for a room `room` wide, at `ratio`
// device pixels to the CSS pixel: whole steps of 320 device pixels across
// when asked for; otherwise exact steps where they keep nine tenths of the
// room, else the room itself, at whole device pixels of a 4:3 box.
export function pictureWidth(room, ratio, wholeSteps) {
  const device = room * ratio;
  if (wholeSteps && device >= 320) return Math.floor(device / 320) * 320 / ratio;
  const exact = Math.floor(device / ExactStep) * ExactStep;
  if (exact > 0 && exact >= 0.9 * device) return exact / ratio;
  return Math.max(4, Math.floor(device / 4) * 4) / ratio;
}
