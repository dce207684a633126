// The page's arrangement around the picture: the picture above the page's
// other parts (the introduction over it, the touch pad and the controls
// under it), or beside a column that holds them, whichever leaves the
// picture the larger room; and the picture's size in that room, the largest
// 4:3 box, at exact device-pixel steps where they cost under a tenth of it,
// or in whole steps of 320 device pixels across while F9 asks for them.
const magazine = document.getElementById('magazine');
const side = document.getElementById('side');
const introduction = document.getElementById('introduction');

// The margin around the picture, where its focus ring shows.
const Margin = 4;
// The narrowest column beside the picture: the touch pad's five keys of
// 44 CSS pixels and their gaps, or the controls in two rows.
const ColumnWidth = 260;
// The introduction's share of the page's height when it is above the
// picture (it scrolls inside that); the picture has the rest.
const IntroductionShare = 0.3;
// A box of picture pixels of whole device pixels both ways: 5 across and 6
// down, the 4:3 shape of a 320 x 200 picture.
const ExactStep = 320 * 5;

function pageSize() {
  return { width: document.documentElement.clientWidth, height: document.documentElement.clientHeight };
}

function arrange(kind, columnWidth = ColumnWidth) {
  magazine.classList.toggle('stacked', kind === 'stacked');
  magazine.classList.toggle('beside', kind === 'beside');
  magazine.style.setProperty('--side-width', columnWidth + 'px');
}

// The room for the picture when the page's parts are above and under it:
// its width and height in CSS pixels, and the introduction's share.
function stackedRoom(page) {
  arrange('stacked');
  introduction.style.maxHeight = '';
  const sideHeight = side.getBoundingClientRect().height;
  const introductionHeight = introduction.hidden ? 0
    : Math.min(introduction.getBoundingClientRect().height, page.height * IntroductionShare);
  return { width: page.width - 2 * Margin, height: page.height - sideHeight - introductionHeight - 2 * Margin };
}

// The room beside a column: the column as narrow as its parts allow, the
// picture as tall as the page. A column taller than the page scrolls.
function besideRoom(page, tall) {
  const width = Math.min(page.width - ColumnWidth - 2 * Margin, (page.height - 2 * Margin) / tall);
  if (width <= 0) return null;
  return { width, height: page.height - 2 * Margin };
}

// The width of the largest box of shape 1 : tall in the room.
function widest(room, tall) {
  return room ? Math.max(0, Math.min(room.width, room.height / tall)) : 0;
}

// Arranges the page for a picture whose height (with the row of letters
// under it) is `tall` times its width, and gives the picture's room: its
// largest width in CSS pixels.
export function arrangePage(tall, fullScreen) {
  const page = pageSize();
  if (fullScreen) return Math.min(page.width - 2 * Margin, (page.height - 2 * Margin) / tall);
  const stacked = stackedRoom(page);
  const beside = besideRoom(page, tall);
  if (widest(beside, tall) > widest(stacked, tall)) {
    arrange('beside', Math.floor(page.width - widest(beside, tall) - 2 * Margin));
    return widest(beside, tall);
  }
  arrange('stacked');
  const width = widest(stacked, tall);
  if (!introduction.hidden) {
    // The introduction takes what the picture leaves.
    const sideHeight = side.getBoundingClientRect().height;
    introduction.style.maxHeight = Math.max(0, page.height - sideHeight - width * tall - 2 * Margin) + 'px';
  }
  return width;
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
