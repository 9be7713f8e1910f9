// The calculator face: the keypad artwork (PEBBLECAST_KEYPAD.face, the SVG the desktop program
// renders) with an invisible button over each key, the last key in red, and the face display
// over the LCD glass.
"use strict";
var Pebblecast = Pebblecast || {};

Pebblecast.Face = (function () {
    const keypad = PEBBLECAST_KEYPAD;
    const [faceWidth, faceHeight] = keypad.faceSize;
    const faceElement = document.getElementById("face");
    const art = document.getElementById("face-dessin");
    const direction = document.getElementById("face-direction");
    const faceDisplay = document.getElementById("petit-ecran");
    let artKey;  // the key in red in the artwork (null: none; undefined before the first drawing)

    function isDirectionKey(key) {
        return key >= 1 && key <= 4;
    }

    // Places an element over a rectangle of the face, in percent so that it follows the face's
    // size.
    function place(element, [x, y, width, height]) {
        element.style.left = (100 * x / faceWidth) + "%";
        element.style.top = (100 * y / faceHeight) + "%";
        element.style.width = (100 * width / faceWidth) + "%";
        element.style.height = (100 * height / faceHeight) + "%";
    }

    // The face's text with key `key` in red: the edits the build made with the plug-in's
    // recolouring, applied from the last one so that the offsets hold.
    function highlighted(key) {
        let text = keypad.face;
        const edits = keypad.highlights[key] || [];
        for (let i = edits.length - 1; i >= 0; --i) {
            const [offset, removed, inserted] = edits[i];
            text = text.slice(0, offset) + inserted + text.slice(offset + removed);
        }
        return text;
    }

    // Shows `key` in red (null: no key). A direction key lays its segment, pure red, over the
    // plain face, as the desktop program does.
    function highlight(key) {
        const directionKey = key !== null && isDirectionKey(key);
        const redInArt = directionKey ? null : key;
        if (redInArt !== artKey) {
            art.innerHTML = redInArt === null ? keypad.face : highlighted(redInArt);
            artKey = redInArt;
        }
        direction.hidden = !directionKey;
        if (directionKey) direction.innerHTML = keypad.directions[key - 1];
    }

    // `onPress(key)` is called on every press of a key button; a double click presses twice.
    function build(onPress) {
        highlight(null);
        place(faceDisplay, keypad.display);
        keypad.keys.forEach(({caption, rect}, key) => {
            const button = document.createElement("button");
            button.type = "button";
            button.className = "touche";
            button.tabIndex = -1;
            button.dataset.touche = key;
            button.setAttribute("aria-label", caption);
            place(button, rect);
            button.addEventListener("pointerdown", (event) => {
                if (event.button !== 0) return;
                event.preventDefault();
                onPress(key);
            });
            faceElement.appendChild(button);
        });
    }

    // Sizes the face to `scale` CSS pixels per face pixel and the face display's canvas to
    // `displayScale` canvas pixels per display pixel. Sizing a canvas clears it, and the worker
    // redraws it only when the display's scale changes: a canvas that keeps its size is left
    // alone.
    function setScale(scale, displayScale) {
        faceElement.style.width = faceWidth * scale + "px";
        faceElement.style.height = faceHeight * scale + "px";
        const [, , width, height] = keypad.display;
        if (faceDisplay.width !== width * displayScale) faceDisplay.width = width * displayScale;
        if (faceDisplay.height !== height * displayScale)
            faceDisplay.height = height * displayScale;
    }

    function keyOfCaption(caption) {
        const numbered = /^#(\d+)$/.exec(caption);
        if (numbered) {
            const key = Number(numbered[1]);
            return key < keypad.keys.length ? key : -1;
        }
        return keypad.keys.findIndex((key) => key.caption === caption);
    }

    return {build, highlight, setScale, keyOfCaption, faceSize: keypad.faceSize,
            displayCanvas: faceDisplay, caption: (key) => keypad.keys[key].caption};
})();
