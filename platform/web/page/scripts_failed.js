// The site's page when its own scripts (scripts/, ES modules) cannot run:
// opened from a folder (file://), where the browser lets a page load no
// module, or with one of their files missing. A plain script inlined in
// the site's page ahead of them, needing nothing else; it says so in the
// panel that trouble.js fills once the scripts run.
window.quilloryScriptsFailed = function () {
  var fromFolder = location.protocol === 'file:';
  document.getElementById('trouble-what').textContent = fromFolder
    ? 'This page was opened from a folder, where the browser does not let it load its parts.'
    : 'The page could not be loaded whole: its scripts did not arrive from the web site.';
  document.getElementById('trouble-todo').textContent = fromFolder
    ? 'Open quillory.html instead: it holds the whole magazine in one file and opens with a double click.'
    : 'Check the connection, then press Try again.';
  var tryAgain = document.getElementById('try-again');
  tryAgain.hidden = fromFolder;
  tryAgain.onclick = function () { location.reload(); };
  document.getElementById('loading').hidden = true;
  document.getElementById('trouble').hidden = false;
};
