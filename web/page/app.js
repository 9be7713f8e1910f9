// The page: starts the calculator's worker, lays the face and the displays out, and wires the
// commands, the lesson links and the stored state to it.
"use strict";
var Pebblecast = Pebblecast || {};

(function () {
    const {Face, Display, History, State} = Pebblecast;
    const application = document.getElementById("application");
    const settings = State.loadSettings();
    const worker = new Worker(URL.createObjectURL(
        new Blob([PEBBLECAST_WORKER_SOURCE], {type: "text/javascript"})));
    const captures = [];  // what to do with each capture asked for, in order
    let ready = false;
    let switchedOn = false;
    let lessonPlayed = false;
    let storageRefused = false;

    // ---------------------------------------------------------------- messages to the user

    const messageBox = document.getElementById("message");
    function showMessage(text) {
        document.getElementById("message-texte").textContent = text;
        messageBox.hidden = false;
    }
    document.getElementById("message-fermer").addEventListener("click", () => {
        messageBox.hidden = true;
    });

    // ---------------------------------------------------------------- layout

    const kMargin = 12;
    const kFaceHeight = Face.faceSize[1], kFaceWidth = Face.faceSize[0];

    function layoutSettings(faceDisplayScale, largeScale) {
        return {face: faceDisplayScale, large: largeScale, separated: settings.separated,
                contrast: settings.contrast};
    }

    let currentLayout = null;

    // The face at a whole number of screen pixels per face pixel when one fits (so that the face
    // display's dots are even), the large display at the largest whole scale that fits beside
    // it, or above it on a narrow screen. In presentation the face then grows into the room the
    // display leaves, up to the screen's height.
    function layout() {
        const ratio = window.devicePixelRatio || 1;
        const presentation = application.classList.contains("presentation");
        const header = presentation ? 0 : document.getElementById("barre").offsetHeight;
        const height = window.innerHeight - header - 2 * kMargin;
        const fullHeight = height / kFaceHeight;
        let scale = fullHeight >= 1 ? Math.floor(fullHeight * ratio) / ratio
                                    : Math.max(fullHeight, 0.4);
        const besideWidth = window.innerWidth - kFaceWidth * scale - 4 * kMargin;
        const narrow = besideWidth < 359;
        application.classList.toggle("etroit", narrow);
        const width = narrow ? window.innerWidth - 2 * kMargin : besideWidth;
        // Under the display: the history (its bar and two rows of key pictures), or in
        // presentation the strip of the last keys; nothing while the history is hidden.
        const below = History.isHidden() ? 0 : (presentation ? 110 : 180);
        const displayHeight = narrow ? 0.35 * window.innerHeight : height - below;
        const largeScale = Display.largeScaleFor(width, displayHeight);
        if (presentation && !narrow) {
            const room = window.innerWidth - Display.cssWidth(largeScale) - 4 * kMargin;
            scale = Math.max(scale, Math.min(fullHeight, room / kFaceWidth));
        }
        const faceDisplayScale = Math.max(1, Math.round(scale * ratio));
        Face.setScale(scale, faceDisplayScale);
        const next = layoutSettings(faceDisplayScale, largeScale);
        if (JSON.stringify(next) === JSON.stringify(currentLayout)) return;
        Display.setLargeScale(largeScale);
        currentLayout = next;
        worker.postMessage({type: "layout", layout: next});
    }
    window.addEventListener("resize", layout);

    // ---------------------------------------------------------------- the worker

    function click(key) {
        worker.postMessage({type: "click", key});
    }

    const handlers = {
        ready(message) {
            ready = true;
            History.setHidden(settings.historyHidden || message.historyHidden);
            layout();
        },
        display(message) {
            Display.show(message);
            switchedOn = message.on;
            if (ready && switchedOn && application.dataset.etat === "chargement") {
                application.dataset.etat = "prete";
                performance.mark("calculatrice-prete");
                playLesson();
            }
        },
        keys(message) {
            History.add(message.changes);
            Face.highlight(message.changes[message.changes.length - 1][0]);
        },
        state(message) {
            if (State.store(message.bytes) || storageRefused) return;
            storageRefused = true;
            showMessage("Le navigateur refuse de garder l'état de la calculatrice : il sera perdu " +
                        "à la fermeture de la page. Utilisez « Exporter l'état » pour le garder.");
        },
        capture(message) {
            const resolve = captures.shift();
            if (resolve) resolve(Display.toPng(message.width, message.height, message.pixels));
        },
        export(message) {
            State.exportFile(message.bytes);
        },
        imported(message) {
            setHistoryHidden(message.historyHidden);
            showMessage("L'état a été importé.");
        },
        ended(message) {
            application.dataset.etat = "arretee";
            showMessage(message.message);
        },
        error(message) {
            showMessage(message.message);
        },
    };
    worker.onmessage = (event) => handlers[event.data.type](event.data);
    worker.onerror = () => {
        application.dataset.etat = "erreur";
        showMessage("La calculatrice n'a pas pu démarrer dans ce navigateur.");
    };

    // ---------------------------------------------------------------- commands

    function capture() {
        return new Promise((resolve) => {
            captures.push(resolve);
            worker.postMessage({type: "capture"});
        });
    }

    function timestamp() {
        const now = new Date();
        const two = (n) => String(n).padStart(2, "0");
        return now.getFullYear() + two(now.getMonth() + 1) + two(now.getDate()) + "-" +
               two(now.getHours()) + two(now.getMinutes()) + two(now.getSeconds());
    }

    function on(id, event, handler) {
        document.getElementById(id).addEventListener(event, handler);
    }

    on("capturer", "click", async () => {
        State.download(await capture(), "ecran-quillon-" + timestamp() + ".png");
    });

    on("copier", "click", () => {
        if (!navigator.clipboard || !window.ClipboardItem) {
            showMessage("Ce navigateur ne sait pas copier d'image dans le presse-papiers : " +
                        "utilisez « Capturer l'écran ».");
            return;
        }
        // The item is handed over at once, with the picture to come, so that the click still
        // counts as the user's permission.
        navigator.clipboard.write([new ClipboardItem({"image/png": capture()})]).catch(() => {
            showMessage("Le navigateur a refusé de copier l'image dans le presse-papiers.");
        });
    });

    on("plein-ecran", "click", () => {
        const request = document.documentElement.requestFullscreen;
        if (!request) {
            showMessage("Ce navigateur ne permet pas le plein écran.");
            return;
        }
        document.documentElement.requestFullscreen().catch(() => {
            showMessage("Le navigateur a refusé le plein écran.");
        });
    });
    on("quitter-plein-ecran", "click", () => {
        if (document.fullscreenElement) document.exitFullscreen();
    });
    document.addEventListener("fullscreenchange", () => {
        application.classList.toggle("presentation", document.fullscreenElement !== null);
        layout();
    });

    on("exporter", "click", () => {
        worker.postMessage({type: "export", historyHidden: History.isHidden()});
    });
    on("importer", "click", () => document.getElementById("fichier-etat").click());
    on("fichier-etat", "change", async (event) => {
        const file = event.target.files[0];
        event.target.value = "";
        if (!file) return;
        const read = await State.readFile(file);
        if (read.failure) {
            showMessage(read.failure);
            return;
        }
        worker.postMessage({type: "import", bytes: read.bytes}, [read.bytes]);
    });

    on("etat-defaut", "click", () => {
        if (!window.confirm("Cette opération charge l'état par défaut de la calculatrice.\n" +
                            "L'état actif va être remplacé.\n" +
                            "Êtes-vous sûr de vouloir restaurer l'état par défaut ?"))
            return;
        State.forget();
        History.clear();
        Face.highlight(null);
        worker.postMessage({type: "default"});
    });

    on("effacer-historique", "click", () => {
        History.clear();
        Face.highlight(null);
        worker.postMessage({type: "clear-history"});
    });

    function setHistoryHidden(hidden) {
        History.setHidden(hidden);
        layout();
        settings.historyHidden = hidden;
        State.storeSettings(settings);
        worker.postMessage({type: "history-hidden", hidden});
    }
    on("masquer-historique", "click", () => setHistoryHidden(!History.isHidden()));

    for (const [id, name] of [["points-separes", "separated"], ["contraste-eleve", "contrast"]]) {
        const box = document.getElementById(id);
        box.checked = settings[name];
        box.addEventListener("change", () => {
            settings[name] = box.checked;
            State.storeSettings(settings);
            currentLayout = null;
            layout();
        });
    }

    // ---------------------------------------------------------------- lesson links

    // ?touches=1,+,2,= (key captions as `zr480 run --key` names them, each URL-encoded) and
    // &cadence=MS (default 400): the keys are clicked one every MS milliseconds once the
    // calculator is on. The query is split by hand: a plain "+" is the key, not a space.
    function lessonFromQuery() {
        const fields = {};
        for (const part of window.location.search.slice(1).split("&")) {
            const equals = part.indexOf("=");
            if (equals > 0) fields[part.slice(0, equals)] = part.slice(equals + 1);
        }
        if (!fields.touches) return null;
        const keys = [];
        for (const encoded of fields.touches.split(",")) {
            let caption;
            try {
                caption = decodeURIComponent(encoded);
            } catch (error) {
                caption = encoded;
            }
            const key = Face.keyOfCaption(caption);
            if (key < 0) {
                showMessage("Le lien de leçon nomme une touche inconnue : « " + caption + " ». " +
                            "Ses touches ne sont pas jouées.");
                return null;
            }
            keys.push(key);
        }
        const cadence = Number.parseInt(fields.cadence || "400", 10);
        return {keys, cadence: Number.isFinite(cadence) ? Math.min(10000, Math.max(60, cadence))
                                                        : 400};
    }

    function playLesson() {
        if (lessonPlayed) return;
        lessonPlayed = true;
        const lesson = lessonFromQuery();
        if (!lesson) return;
        application.dataset.lecon = "en-cours";
        lesson.keys.forEach((key, index) => {
            setTimeout(() => {
                click(key);
                if (index === lesson.keys.length - 1) application.dataset.lecon = "jouee";
            }, (index + 1) * lesson.cadence);
        });
    }

    // ---------------------------------------------------------------- start

    Face.build(click);
    History.setHidden(settings.historyHidden);
    layout();
    worker.postMessage({type: "start", state: State.load(), layout: currentLayout});
})();
