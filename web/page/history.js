// The key-press history: the picture of each key clicked (the desktop program's 69 x 54 key
// pictures), a run of one direction key as one entry with its count. The worker keeps the
// entries (the desktop's history list) and says which one each click went to.
"use strict";
var Pebblecast = Pebblecast || {};

Pebblecast.History = (function () {
    const list = document.getElementById("historique-liste");
    const panel = document.getElementById("historique");
    const hideButton = document.getElementById("masquer-historique");

    function picture(key) {
        const image = document.createElement("img");
        image.src = "history/key-" + String(key).padStart(2, "0") + ".png";
        image.width = 69;
        image.height = 54;
        image.alt = Pebblecast.Face.caption(key);
        image.draggable = false;
        return image;
    }

    function setCount(entry, count) {
        let badge = entry.querySelector(".compte");
        if (count <= 1) {
            if (badge) badge.remove();
            return;
        }
        if (!badge) {
            badge = document.createElement("span");
            badge.className = "compte";
            entry.appendChild(badge);
        }
        badge.textContent = count;
    }

    // `changes`: [key, entry, count] for each click, in order.
    function add(changes) {
        for (const [key, index, count] of changes) {
            let entry = list.children[index];
            if (!entry) {
                entry = document.createElement("li");
                entry.dataset.touche = key;
                entry.appendChild(picture(key));
                list.appendChild(entry);
            }
            setCount(entry, count);
        }
        list.scrollTop = list.scrollHeight;
    }

    function clear() {
        list.replaceChildren();
    }

    function setHidden(hidden) {
        panel.classList.toggle("masque", hidden);
        hideButton.textContent = hidden ? "Afficher l'historique" : "Masquer l'historique";
    }

    return {add, clear, setHidden, isHidden: () => panel.classList.contains("masque")};
})();
