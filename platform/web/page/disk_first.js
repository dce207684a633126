// The site's page asks for the first part of its disk as it is read, ahead
// of its scripts: disk.bin's list and the files of the Guide's first screen,
// QuilloryPage.diskFirst bytes, as a range. On a slow network the wait for
// that answer then runs beside the wait for the scripts instead of after
// it. A plain script inlined in the page's head after its configuration;
// scripts/disk.js takes the answer (QuilloryPage.diskAsked) and says what
// failed, if anything did. A host that gives no ranges sends the whole
// file, which disk.js stops reading at the first part's end.
(function () {
  var page = window.QuilloryPage;
  page.diskAsked = fetch('disk.bin', { headers: { Range: 'bytes=0-' + (page.diskFirst - 1) } });
  page.diskAsked.catch(function () {});
})();
