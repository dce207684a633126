// The text layer for screen readers: the text of the screen now shown, the
// text read aloud speaks of it, whether or not read aloud is on, in the
// page's live region (#text-layer, aria-live="polite"). Each text the
// program says of its screen comes as a paragraph of its own, which a
// screen reader reads as it comes; a new screen starts with none.
const layer = document.getElementById('text-layer');
// A screen says a few texts, and a Hand wandering over a menu one a
// region it rests on: past this many the oldest of those goes, and the
// screen's first text (its own) stays.
const MaxParagraphs = 32;

export const textLayer = {
  add(text) {
    const paragraph = document.createElement('p');
    paragraph.textContent = text;
    layer.append(paragraph);
    if (layer.childElementCount > MaxParagraphs) layer.children[1].remove();
  },
  clear() {
    layer.replaceChildren();
  },
};
