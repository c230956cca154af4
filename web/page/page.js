// The page around the game: checks what the browser offers, shows the download's progress, starts the
// program, turns the history back gesture into the phone's back key, and registers the service worker
// that keeps the game for offline play. (Sound starts with the first touch or key: SDL's audio asks the
// runtime to resume its audio context then.)
"use strict";
(function () {
  const canvas = document.getElementById("canvas");
  const cover = document.getElementById("cover");
  const fill = document.getElementById("fill");
  const message = document.getElementById("message");

  function show(text) {
    cover.classList.remove("hidden");
    document.getElementById("bar").classList.add("hidden");
    message.textContent = text;
  }

  function missingFeature() {
    if (typeof WebAssembly !== "object" || typeof WebAssembly.instantiate !== "function") {
      return "このブラウザは WebAssembly に対応していないため、ゲームを始められません。";
    }
    const probe = document.createElement("canvas");
    if (!probe.getContext("webgl") && !probe.getContext("experimental-webgl")) {
      return "このブラウザでは WebGL が使えないため、ゲームを始められません。";
    }
    return "";
  }

  const missing = missingFeature();
  if (missing) {
    show(missing);
    return;
  }

  // The phone's back key: the browser's back gesture (one history entry of our own, put back each time)
  // reaches the game as Escape, the key the game already answers as back.
  function pressEscape() {
    for (const type of ["keydown", "keyup"]) {
      window.dispatchEvent(new KeyboardEvent(type, {key: "Escape", code: "Escape", keyCode: 27, which: 27, bubbles: true}));
    }
  }
  history.replaceState({quillmoor: "base"}, "");
  history.pushState({quillmoor: "game"}, "");
  window.addEventListener("popstate", function () {
    history.pushState({quillmoor: "game"}, "");
    pressEscape();
  });

  window.Module = {
    canvas: canvas,
    setStatus: function (text) {
      const progress = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || "");
      if (progress) fill.style.width = (100 * Number(progress[1]) / Math.max(1, Number(progress[2]))) + "%";
    },
    monitorRunDependencies: function (left) {
      if (left === 0) fill.style.width = "100%";
    },
    onRuntimeInitialized: function () {
      // Downloaded, compiled and unpacked: the start-up's figures read this mark.
      performance.mark("quillmoor-started");
      cover.classList.add("hidden");
      canvas.focus();
    },
    onGameStopped: function () {
      show("ゲームを終了しました。\nもう一度遊ぶには、ページを読み込み直してください。");
    },
    onAbort: function () {
      show("問題が起きたため、ゲームを続けられません。\nページを読み込み直してください。");
    },
  };

  const script = document.createElement("script");
  script.src = "quillmoor.js";
  script.onerror = function () { show("ゲームを読み込めませんでした。接続を確かめて、読み込み直してください。"); };
  document.body.appendChild(script);

  if ("serviceWorker" in navigator) {
    window.addEventListener("load", function () {
      navigator.serviceWorker.register("sw.js").catch(function (error) {
        console.log("offline copy not available: " + error);
      });
    });
  }
})();
