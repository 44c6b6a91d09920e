/*
 * メニューと学習画面。
 *
 * 専用プログラムには、決まった名前のページへ移ろうとすることで合図を送る。
 *   contents.html … 学習を始めた（プログラムはウィンドウを最大化する）
 *   settings.html … 学習を終えた（プログラムはウィンドウを元の大きさにもどす）
 *   exit.html     … 終了したい（プログラムが確認し、よければ終了する）
 * どれも実際にはページが移らないので、画面の切りかえはこのページの中で先にすませておく。
 */

var cards = DECK.cards;
var total = cards.length;

var state = {
  index: 0,        // いま見ているカード（0 から）
  back: false,     // うら（答え）を見せているか
  done: false,     // 最後まで見終わったか
  studying: false  // 学習画面を出しているか
};

function $(id) {
  return document.getElementById(id);
}

function signal(page) {
  try {
    location.href = page;
  } catch (e) {
    // 合図が届かなくても、画面はもう切りかわっているので何もしない
  }
}

function escapeHtml(s) {
  return String(s).replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;").replace(/"/g, "&quot;");
}

/* 例文の中の、そのカードのことばを太字にする。 */
function exampleHtml(card) {
  var parts = String(card.example).split(card.word);
  var out = [];
  for (var i = 0; i < parts.length; i++) {
    out.push(escapeHtml(parts[i]));
  }
  return out.join("<b>" + escapeHtml(card.word) + "</b>");
}

function setEnabled(btn, on) {
  btn.disabled = !on;
  if (on) {
    removeClass(btn, "btn-off");
  } else {
    addClass(btn, "btn-off");
  }
}

function show(el, on) {
  if (on) {
    removeClass(el, "hidden");
  } else {
    addClass(el, "hidden");
  }
}

/* ---- 表示 ---- */

function render() {
  var cardBox = $("card");
  var shown = state.done ? total : state.index + 1;

  setText($("progress"), shown + " / " + total);
  $("barFill").style.width = Math.round(shown * 100 / total) + "%";

  if (state.done) {
    show($("faceFront"), false);
    show($("faceBack"), false);
    show($("faceDone"), true);
    removeClass(cardBox, "is-back");
    addClass(cardBox, "is-done");
    setText($("cardNo"), "");
    setText($("cardSide"), "");
    setText($("doneText"), "全" + total + "枚のカードを、ひととおり見ました。");
    setText($("hint"), "「学習を終える」を押すと、メニューにもどります。");
    setEnabled($("btnPrev"), true);
    setEnabled($("btnFlip"), false);
    setEnabled($("btnNext"), false);
    return;
  }

  var c = cards[state.index];
  removeClass(cardBox, "is-done");
  show($("faceDone"), false);
  setText($("cardNo"), (state.index + 1) + " 枚目");

  if (state.back) {
    setText($("backReading"), c.reading);
    setText($("backWord"), c.word);
    setText($("backMeaning"), c.meaning);
    $("backExample").innerHTML = exampleHtml(c);
    show($("faceFront"), false);
    show($("faceBack"), true);
    addClass(cardBox, "is-back");
    setText($("cardSide"), "うら");
    setText($("hint"), "← → キーで前後のカードへ。もう一度めくると表にもどります。");
  } else {
    setText($("frontWord"), c.word);
    show($("faceBack"), false);
    show($("faceFront"), true);
    removeClass(cardBox, "is-back");
    setText($("cardSide"), "おもて");
    setText($("hint"), "カードをクリックするか、スペースキーでめくります。");
  }

  setEnabled($("btnPrev"), state.index > 0);
  setEnabled($("btnFlip"), true);
  setEnabled($("btnNext"), true);
}

/* ---- カードの操作 ---- */

function flip() {
  if (state.done) { return; }
  state.back = !state.back;
  render();
}

function next() {
  if (state.done) { return; }
  if (state.index < total - 1) {
    state.index++;
    state.back = false;
  } else {
    state.done = true;
  }
  render();
}

function prev() {
  if (state.done) {
    state.done = false;
    state.index = total - 1;
    state.back = false;
  } else if (state.index > 0) {
    state.index--;
    state.back = false;
  } else {
    return;
  }
  render();
}

function restart() {
  state.index = 0;
  state.back = false;
  state.done = false;
  render();
}

/* ---- 画面の切りかえ ---- */

function startStudy() {
  restart();
  show($("menuView"), false);
  show($("studyView"), true);
  state.studying = true;
  layoutStage();
  signal("contents.html");
}

function endStudy() {
  state.studying = false;
  show($("studyView"), false);
  show($("menuView"), true);
  layoutStage();
  signal("settings.html");
}

function quit() {
  signal("exit.html");
}

/* ---- キー操作（Esc と Enter はプログラム側で使うので、ここでは扱わない） ---- */

function cancelKey(e) {
  if (e.preventDefault) { e.preventDefault(); }
  e.returnValue = false;
  return false;
}

document.onkeydown = function (e) {
  e = e || window.event;
  if (!state.studying) { return true; }
  var k = e.keyCode || e.which;
  if (k === 32) {
    var a = document.activeElement;
    if (a && a.tagName && a.tagName.toLowerCase() === "button") {
      dropFocus(a);
    }
    flip();
    return cancelKey(e);
  }
  if (k === 37) {
    prev();
    return cancelKey(e);
  }
  if (k === 39) {
    next();
    return cancelKey(e);
  }
  return true;
};

/* ---- はじめの準備 ---- */

function init() {
  setText($("deckTitle"), DECK.title);
  setText($("deckSub"), DECK.subtitle);
  setText($("deckDesc"), DECK.description);
  setText($("studyDeck"), DECK.title);

  $("btnStart").onclick = function () { dropFocus(this); startStudy(); };
  $("btnQuit").onclick = function () { dropFocus(this); quit(); };

  $("btnPrev").onclick = function () { dropFocus(this); prev(); };
  $("btnFlip").onclick = function () { dropFocus(this); flip(); };
  $("btnNext").onclick = function () { dropFocus(this); next(); };
  $("btnEnd").onclick = function () { dropFocus(this); endStudy(); };

  $("card").onclick = function () { flip(); };
  $("card").onselectstart = function () { return false; };

  $("btnAgain").onclick = function (e) {
    e = e || window.event;
    e.cancelBubble = true;
    if (e.stopPropagation) { e.stopPropagation(); }
    dropFocus(this);
    restart();
    return false;
  };

  render();
  layoutStage();
}

init();
window.onload = layoutStage;
