<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" sourcelanguage="fr">
<context>
    <name>AboutDialog</name>
    <message>
        <source>À propos de Pebblecast</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pebblecast™ pour la Quillon™</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;a href=&quot;help&quot;&gt;Ouvrir l&apos;aide de Pebblecast&lt;/a&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>La calculatrice Quillon sur l&apos;ordinateur&#xa0;: Pebblecast refait dans l&apos;ordinateur la puce de la calculatrice, qui fait tourner le programme de la calculatrice&#xa0;; chaque touche donne donc ce que donnerait la vraie.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>La face de la calculatrice est dessinée à l&apos;écran&#xa0;; la dernière touche appuyée y apparaît en rouge, et l&apos;écran est repris en grand à côté pour être vu de toute la classe.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AppFolders</name>
    <message>
        <source>Le dossier de données « %1 » ne peut pas être créé : %2. L&apos;état de la calculatrice ne pourra pas y être enregistré.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Le dossier de données « %1 » est en lecture seule : l&apos;état de la calculatrice ne pourra pas y être enregistré.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Application</name>
    <message>
        <source>Pebblecast pour la Quillon : la calculatrice de l&apos;école, projetée en classe.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Affiche cette aide.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Affiche la version.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fait tourner le micrologiciel FICHIER au lieu de %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FICHIER</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>pebblecast : verrou d&apos;instance impossible (%1) ; une deuxième copie pourra démarrer.
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>pebblecast : le bloc de test laissé par un pilote arrêté est ignoré.
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>pebblecast : le pilote de test s&apos;est arrêté ; fin du mode test.
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Utilisation : %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>[options]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Options :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Arguments :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Option inconnue : « %1 ».</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Options inconnues : %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Valeur manquante après « %1 ».</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Valeur inattendue après « %1 ».</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>pebblecast : %1
« pebblecast --help » liste les options.
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Le micrologiciel à faire tourner, comme avec --firmware.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Argument inattendu : %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>pebblecast : aucun affichage graphique n&apos;est accessible ; Pebblecast s&apos;ouvre dans une session graphique (sans écran, pour des essais : xvfb-run pebblecast).
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>pebblecast : Pebblecast est déjà ouvert ; sa fenêtre passe devant.
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>pebblecast : Pebblecast est déjà ouvert, mais sa fenêtre ne répond pas.
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>pebblecast : %1 (%2) ; une deuxième copie ne pourra pas faire passer cette fenêtre devant.
</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CalculatorSession</name>
    <message>
        <source>Le micrologiciel « %1 » du dossier « %2 » n&apos;est pas un fichier ordinaire (c&apos;est un dossier, un tube ou un périphérique).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Le micrologiciel « %1 » du dossier « %2 » est trop gros : il fait %3 octets, et la mémoire de programme en contient au plus %4.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Le micrologiciel « %1 » est introuvable ou illisible dans le dossier « %2 ».</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>La calculatrice ne peut pas démarrer.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CaptureExport</name>
    <message>
        <source>La capture d&apos;écran n&apos;a pas été enregistrée dans le fichier %1 : %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ces captures d&apos;écran n&apos;ont pas été enregistrées :
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 : %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Le fichier %1 existe déjà.
Voulez-vous le remplacer ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Impossible d&apos;enregistrer une capture d&apos;écran comme %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CaptureFileWriter</name>
    <message>
        <source>le fichier ne peut pas être créé (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>l&apos;écriture a échoué, le disque est peut-être plein (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>l&apos;écriture a échoué (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>le format %1 ne peut pas être écrit : le module d&apos;images de Qt qui l&apos;encode n&apos;est pas installé</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>mémoire insuffisante pour l&apos;image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>l&apos;encodage a échoué (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>l&apos;encodage GIF a échoué (%1)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ExportDialogs</name>
    <message>
        <source>Enregistrer sous</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Oui</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Non</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remplacer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tout remplacer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ignorer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tout enregistrer</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GifEncoder</name>
    <message>
        <source>la réduction des couleurs a échoué</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>taille d&apos;image impossible en GIF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>mémoire insuffisante</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HelpPage</name>
    <message>
        <source>La page d&apos;aide est introuvable :
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Le navigateur n&apos;a pas pu ouvrir la page d&apos;aide :
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aide sur Pebblecast</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ImageSetOffer</name>
    <message>
        <source>il ne peut pas être créé</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ce n&apos;est pas un dossier</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>c&apos;est un lien</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>il appartient à un autre utilisateur</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>d&apos;autres utilisateurs peuvent y accéder (droits autres que 0700)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>pebblecast : le dossier « %1 » est refusé (%2) et aucun dossier privé ne peut être créé : les images copiées ou glissées ne sont offertes qu&apos;en mémoire.
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>pebblecast : le dossier « %1 » est refusé (%2) : les images copiées ou glissées vont dans « %3 ».
</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>KeyFontFile</name>
    <message>
        <source>fc-cache est introuvable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>fc-cache ne répond pas</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>fc-cache a échoué (code %1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>La police des touches ne peut pas être lue :
%1
(%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Le dossier des polices ne peut pas être créé :
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>La police des touches ne peut pas être copiée dans :
%1
(%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Le fichier de la police des touches est introuvable. Il est cherché ici :
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>La police des touches est copiée dans :
%1
mais la liste des polices n&apos;a pas pu être mise à jour (%2). Les programmes la proposeront au plus tard après la prochaine ouverture de session.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>KeyGlyph</name>
    <message>
        <source>À propos de keyglyph</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>keyglyph : rendu du clavier de la calculatrice
Version 1.0</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LcdAnimation</name>
    <message>
        <source>l&apos;animation n&apos;a aucune image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>mémoire insuffisante</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LessonSheet</name>
    <message>
        <source>La fiche ne peut pas être enregistrée dans « %1 » : %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fiche de leçon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>le fichier PDF ne peut pas être commencé</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Le %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Étape %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 × %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StateFile</name>
    <message>
        <source>L&apos;état de la calculatrice n&apos;a pas pu être enregistré dans « %1 » : %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Le fichier d&apos;état « %1 » ne peut pas être lu : %2. La calculatrice démarre dans son état par défaut.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Le fichier d&apos;état « %1 » fait %2 octets au lieu de %3 : il est ignoré et la calculatrice démarre dans son état par défaut.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ce n&apos;est pas un fichier ordinaire (c&apos;est un dossier, un tube ou un périphérique)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>c&apos;est un lien vers rien</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StateSaveAtClose</name>
    <message>
        <source>%1

Le dernier état enregistré est conservé tel quel. Libérez de la place ou corrigez le problème puis réessayez, enregistrez l&apos;état dans un autre fichier, ou quittez sans l&apos;enregistrer : ce qui a été fait depuis le démarrage sera alors perdu.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Réessayer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enregistrer sous…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quitter sans enregistrer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>L&apos;état de la calculatrice a été enregistré dans « %1 ».

Pour le retrouver au prochain démarrage, copiez ce fichier sous le nom « %2 » dans le dossier « %3 ».</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enregistrer l&apos;état de la calculatrice sous</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>État de la calculatrice (*.QuillonState)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>pebblecast::CaptureCommand</name>
    <message>
        <source>Oui</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Non</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Le nombre maximum de captures d&apos;écran est atteint.
Supprimez des captures d&apos;écran et réessayez.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Voulez-vous enregistrer les captures d&apos;écran ?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>pebblecast::CaptureGridView</name>
    <message>
        <source>Écran</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>pebblecast::CaptureWindow</name>
    <message>
        <source>Enregistrer l&apos;écran</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enregistrer l&apos;écran sous…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enregistrer l&apos;écran sous</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enregistrer tous les écrans…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enregistrer tous les écrans</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quitter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fermer la fenêtre des captures d&apos;écran</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copier</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Supprimer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tout sélectionner</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom avant</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom arrière</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aide sur Pebblecast</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Capture d&apos;écran</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fichier</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Édition</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Affichage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aide</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Captures</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 de %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copier les captures d&apos;écran choisies</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sélectionner toutes les captures d&apos;écran</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Écran précédent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Écran suivant</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>À propos de Pebblecast…</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>pebblecast::FolderAndTypeDialog</name>
    <message>
        <source>Choisir</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type d&apos;image :</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>pebblecast::HistoryCommands</name>
    <message>
        <source>Copier</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copier comme police</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tout sélectionner</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Effacer l&apos;historique des touches</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Afficher l&apos;historique des touches</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>L&apos;image de cette touche manque : elle ne peut pas être ajoutée à l&apos;historique.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copie les touches sélectionnées de l&apos;historique, en images</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copie les touches sélectionnées en texte écrit avec la police des touches</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sélectionne toutes les touches de l&apos;historique</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Efface toutes les touches de l&apos;historique</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>pebblecast::LcdView</name>
    <message>
        <source>L&apos;image de l&apos;écran est trop grande pour être faite à cette taille.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>pebblecast::LessonCommands</name>
    <message>
        <source>Séquences de touches (*.txt);;Tous les fichiers (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Le fichier « %1 » est introuvable.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>« %1 » n&apos;est pas un fichier ordinaire.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Le fichier « %1 » est trop gros pour une séquence de touches.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Le fichier « %1 » ne peut pas être lu.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enregistrer la séquence de touches…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ouvrir une séquence…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copier l&apos;écran</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exporter une fiche…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enregistre les touches de l&apos;historique (ou de sa sélection) dans un fichier texte que l&apos;on peut relire et modifier</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ouvre une séquence de touches enregistrée et la rejoue dans la fenêtre « Leçon »</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copie l&apos;écran de la calculatrice, à la taille du grand écran, dans le presse-papiers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enregistre une fiche PDF à imprimer : chaque touche de l&apos;historique (ou de sa sélection) et l&apos;écran qui l&apos;a suivie</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>La séquence ne peut pas être enregistrée dans « %1 » : %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>La ligne %1 de « %2 » ne peut pas être lue : %3.
La séquence n&apos;est pas chargée.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fiche de leçon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>L&apos;historique des touches est vide : il n&apos;y a pas d&apos;étape à mettre sur la fiche.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exporter une fiche</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>fiche.pdf</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Documents PDF (*.pdf)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Séquence de touches</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>L&apos;historique des touches est vide : il n&apos;y a pas de séquence à enregistrer.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enregistrer la séquence de touches</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>séquence.txt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ouvrir une séquence</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recommencer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Le fichier d&apos;état « %1 » de la séquence est introuvable.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>pebblecast::LessonPanel</name>
    <message>
        <source>Lecture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pause</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Touche suivante</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recommencer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Leçon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Appuie sur la touche suivante, puis attend (Page suivante ou flèche droite)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Éteint et rallume la calculatrice, efface l&apos;historique et revient à la première touche</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> s par touche</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cadence :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Séquence : %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Touches jouées : %1 sur %2 (fin)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Touches jouées : %1 sur %2 ; suivante : %3</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>pebblecast::MainLayoutArea</name>
    <message>
        <source>Masquer l&apos;historique des touches</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Effacer l&apos;historique des touches</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Faites glisser l&apos;écran vers un autre programme</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>pebblecast::MainWindow</name>
    <message>
        <source>Pebblecast™ pour la Quillon™</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Fichier</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Capturer un écran</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restaurer l&apos;état par défaut</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quitter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Édition</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Aide</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aide sur Pebblecast</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>À propos de Pebblecast…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>pebblecast : %1 Mode test : aucune requête ne recevra de réponse.
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Installer la police des touches</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Police des touches</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>La police des touches « QuillonKeys » est installée :
%1

Les traitements de texte la proposent à leur prochain démarrage.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Affi&amp;chage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Le dessin du clavier ne peut pas être chargé : %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Le dessin du clavier est introuvable ou incomplet : la calculatrice ne peut pas s&apos;afficher. Réinstallez Pebblecast.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Initialisation…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chargement des menus et de la barre d&apos;outils…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configuration de la fenêtre principale… terminée</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cette opération charge l&apos;état par défaut de la calculatrice.
L&apos;état actif va être remplacé.
Êtes-vous sûr de vouloir restaurer l&apos;état par défaut ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ajoute l&apos;image de l&apos;écran de la calculatrice à la fenêtre des captures</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remet la calculatrice et sa mémoire dans leur état de départ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Garde l&apos;état de la calculatrice et ferme Pebblecast</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ouvre la page d&apos;aide dans le navigateur</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Installe la police des touches, pour écrire les touches dans un traitement de texte</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Montre la version de Pebblecast et les éléments qui le composent</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>pebblecast::ScreenRecording</name>
    <message>
        <source>Enregistrer une animation de l&apos;écran…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Arrêter l&apos;animation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enregistre chaque changement de l&apos;écran dans une image GIF animée, jusqu&apos;à « Arrêter l&apos;animation »</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Termine l&apos;animation de l&apos;écran et l&apos;enregistre</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Animation de l&apos;écran</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enregistrer une animation de l&apos;écran</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>animation.gif</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Images GIF animées (*.gif)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Agrandissement de l&apos;écran dans l&apos;animation (%1 à %2) :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>L&apos;animation ne peut pas être faite : %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>L&apos;animation ne peut pas être enregistrée dans « %1 » : %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>L&apos;animation s&apos;est arrêtée d&apos;elle-même : elle dure au plus dix minutes et compte au plus 20 000 images.
Elle est enregistrée dans « %1 ».</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Montrer sous l&apos;écran les dernières touches appuyées</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>pebblecast::ViewMenu</name>
    <message>
        <source>Mode présentation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quitter le mode présentation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Avec le clavier</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Écran seul</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Touches affichées</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Points séparés</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Contraste élevé</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>En présentation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Points de l&apos;écran</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Montre la calculatrice en plein écran, pour la projeter devant la classe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Revient à la fenêtre habituelle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>En présentation, montre le clavier à côté du grand écran</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>En présentation, montre le grand écran seul, le plus grand possible</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>En présentation, montre sous l&apos;écran les dernières touches appuyées</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sépare les points de l&apos;écran par un fin espace clair</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dessine l&apos;écran en noir sur blanc, plus lisible sur un projecteur pâle</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
