/*
 * どのページでも使う小さな道具。
 * 古いブラウザーでも動くように、var と function だけで書いている。
 */

/* 画面のたてのまん中に #stage を置く。ウィンドウが小さいときは上につめる。 */
function layoutStage() {
  var stage = document.getElementById("stage");
  if (!stage) { return; }
  var h = window.innerHeight ||
          (document.documentElement && document.documentElement.clientHeight) ||
          document.body.clientHeight || 0;
  var top = Math.floor((h - stage.offsetHeight) / 2);
  if (top < 0) { top = 0; }
  document.body.style.paddingTop = top + "px";
}

/* 要素の文字を入れかえる（textContent がない古い環境では innerText）。 */
function setText(el, text) {
  if (!el) { return; }
  if (typeof el.textContent !== "undefined") {
    el.textContent = text;
  } else {
    el.innerText = text;
  }
}

/* class の付けはずし（classList は使わない）。 */
function hasClass(el, name) {
  return (" " + el.className + " ").indexOf(" " + name + " ") >= 0;
}
function addClass(el, name) {
  if (!hasClass(el, name)) {
    el.className = el.className ? el.className + " " + name : name;
  }
}
function removeClass(el, name) {
  var s = (" " + el.className + " ").replace(" " + name + " ", " ");
  el.className = s.replace(/^\s+|\s+$/g, "");
}

/* ボタンを押したあと、フォーカスを残さない（キー操作と重ならないように）。 */
function dropFocus(el) {
  try { if (el && el.blur) { el.blur(); } } catch (e) {}
}

window.onresize = layoutStage;
