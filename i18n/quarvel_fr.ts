<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>Quarvel</name>
    <message>
        <source>We are unable to locate your default browser.</source>
        <translation>Impossible de trouver votre navigateur par défaut.</translation>
    </message>
    <message>
        <source>You can copy the address from here:</source>
        <translation>Vous pouvez copier l&apos;adresse ici&#xa0;:</translation>
    </message>
    <message>
        <source>Insufficient memory</source>
        <translation>Mémoire insuffisante</translation>
    </message>
    <message>
        <source>Insufficient Memory</source>
        <translation>Mémoire insuffisante</translation>
    </message>
    <message>
        <source>Failed to open database recordset</source>
        <translation>Impossible d&apos;ouvrir les enregistrements de la base de données</translation>
    </message>
    <message>
        <source>The station database is not open</source>
        <translation>La base des stations n&apos;est pas ouverte</translation>
    </message>
    <message>
        <source> is not a station database</source>
        <translation> n&apos;est pas une base de stations</translation>
    </message>
    <message>
        <source>Failed to Register Application - Quarvel</source>
        <translation>Impossible d&apos;enregistrer l&apos;application - Quarvel</translation>
    </message>
    <message>
        <source>Failed to write to Windows registry</source>
        <translation>Impossible d&apos;écrire dans le registre Windows</translation>
    </message>
    <message>
        <source>Failed to load Quarvel tray icon</source>
        <translation>Impossible de charger l&apos;icône de Quarvel dans la zone de notification</translation>
    </message>
    <message>
        <source>Closing the Quarvel window will end the player.</source>
        <translation>Fermer la fenêtre de Quarvel quittera le lecteur.</translation>
    </message>
    <message>
        <source>Failed to load Quarvel tray icon
Closing the Quarvel window will end the player.</source>
        <translation>Impossible de charger l&apos;icône de Quarvel dans la zone de notification
Fermer la fenêtre de Quarvel quittera le lecteur.</translation>
    </message>
    <message>
        <source>Failed to save Quarvel options</source>
        <translation>Impossible d&apos;enregistrer les options de Quarvel</translation>
    </message>
    <message>
        <source>Insufficient of Memory</source>
        <translation>Mémoire insuffisante</translation>
    </message>
    <message>
        <source>Tuning to </source>
        <translation>Connexion à </translation>
    </message>
    <message>
        <source>, please wait...</source>
        <translation>, veuillez patienter...</translation>
    </message>
    <message>
        <source>Failed to Connect to Station </source>
        <translation>Échec de la connexion à la station </translation>
    </message>
    <message>
        <source>The station&apos;s server did not answer</source>
        <translation>Le serveur de la station n&apos;a pas répondu</translation>
    </message>
    <message>
        <source>The station&apos;s server refused the connection</source>
        <translation>Le serveur de la station a refusé la connexion</translation>
    </message>
    <message>
        <source>The station&apos;s address was not found on its server</source>
        <translation>L&apos;adresse de la station est introuvable sur son serveur</translation>
    </message>
    <message>
        <source>The station&apos;s server did not allow access</source>
        <translation>Le serveur de la station a refusé l&apos;accès</translation>
    </message>
    <message>
        <source>The station is no longer at this address</source>
        <translation>La station n&apos;est plus à cette adresse</translation>
    </message>
    <message>
        <source>The station&apos;s server did not send audio</source>
        <translation>Le serveur de la station n&apos;a pas envoyé de son</translation>
    </message>
    <message>
        <source>ID#</source>
        <translation>N°</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Freq</source>
        <translation>Fréq.</translation>
    </message>
    <message>
        <source>Genre</source>
        <translation>Genre</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Lecture</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Arrêt</translation>
    </message>
    <message>
        <source>Station Info</source>
        <translation>Infos station</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Next Station</source>
        <translation>Station suivante</translation>
    </message>
    <message>
        <source>Prev Station</source>
        <translation>Station précédente</translation>
    </message>
    <message>
        <source>Show Playlist</source>
        <translation>Afficher la liste de lecture</translation>
    </message>
    <message>
        <source>Switch to Minibar</source>
        <translation>Passer à la mini-barre</translation>
    </message>
    <message>
        <source>Always on top</source>
        <translation>Toujours au premier plan</translation>
    </message>
    <message>
        <source>Quarvel Options</source>
        <translation>Options de Quarvel</translation>
    </message>
    <message>
        <source>Update Station Database</source>
        <translation>Mettre à jour la base des stations</translation>
    </message>
    <message>
        <source>Visit Quarvel Website</source>
        <translation>Visiter le site de Quarvel</translation>
    </message>
    <message>
        <source>Online Help</source>
        <translation>Aide en ligne</translation>
    </message>
    <message>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>Unable to start Updates Program.
Make sure the path to file quarvelsync is correct.</source>
        <translation>Impossible de lancer le programme de mise à jour.
Vérifiez que le chemin du fichier quarvelsync est correct.</translation>
    </message>
    <message>
        <source>Open Stream Address...</source>
        <translation>Ouvrir une adresse de flux...</translation>
    </message>
    <message>
        <source>Import Playlist...</source>
        <translation>Importer une liste de lecture...</translation>
    </message>
    <message>
        <source>Export Playlist...</source>
        <translation>Exporter la liste de lecture...</translation>
    </message>
    <message>
        <source>Import Station List...</source>
        <translation>Importer une liste de stations...</translation>
    </message>
    <message>
        <source>Cannot read %1: %2</source>
        <translation>Impossible de lire %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>%1 is larger than %2 MiB and is not read.</source>
        <translation>%1 dépasse %2 Mio et n&apos;est pas lu.</translation>
    </message>
    <message>
        <source>The file&apos;s text is not valid UTF-8 or UTF-16 (with a byte-order mark); nothing was imported.</source>
        <translation>Le texte du fichier n&apos;est ni de l&apos;UTF-8 ni de l&apos;UTF-16 valide (avec indicateur d&apos;ordre des octets)&#xa0;; rien n&apos;a été importé.</translation>
    </message>
    <message>
        <source>The file is not a valid %1 file; nothing was imported.</source>
        <translation>Le fichier n&apos;est pas un fichier %1 valide&#xa0;; rien n&apos;a été importé.</translation>
    </message>
    <message>
        <source>The file is not valid JSON (%1 at byte %2); nothing was imported.</source>
        <translation>Le fichier n&apos;est pas du JSON valide (%1 à l&apos;octet %2)&#xa0;; rien n&apos;a été importé.</translation>
    </message>
    <message>
        <source>The file holds no stations; nothing was imported.</source>
        <translation>Le fichier ne contient aucune station&#xa0;; rien n&apos;a été importé.</translation>
    </message>
    <message>
        <source>Only .m3u, .m3u8, .pls, .xspf and .asx playlists and .json and .csv station lists can be read.</source>
        <translation>Seules les listes de lecture .m3u, .m3u8, .pls, .xspf et .asx et les listes de stations .json et .csv peuvent être lues.</translation>
    </message>
    <message>
        <source>no stream address</source>
        <translation>aucune adresse de flux</translation>
    </message>
    <message>
        <source>not an http, https or mms address</source>
        <translation>pas une adresse http, https ou mms</translation>
    </message>
    <message>
        <source>address longer than 255 characters</source>
        <translation>adresse de plus de 255 caractères</translation>
    </message>
    <message>
        <source>duplicate address</source>
        <translation>adresse en double</translation>
    </message>
    <message>
        <source>the playlist is full</source>
        <translation>la liste de lecture est pleine</translation>
    </message>
    <message>
        <source>%1 added, %2 skipped</source>
        <translation>%1 ajoutée(s), %2 ignorée(s)</translation>
    </message>
    <message>
        <source>entry %1: %2</source>
        <translation>entrée %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>The station database could not be changed; nothing was imported.</source>
        <translation>La base des stations n&apos;a pas pu être modifiée&#xa0;; rien n&apos;a été importé.</translation>
    </message>
    <message>
        <source>The station database is being updated: import again when the update is done.</source>
        <translation>La base des stations est en cours de mise à jour&#xa0;: importez à nouveau une fois la mise à jour terminée.</translation>
    </message>
    <message>
        <source>The station database is being updated.
Quarvel will start when the update is done.</source>
        <translation>La base des stations est en cours de mise à jour.
Quarvel démarrera une fois la mise à jour terminée.</translation>
    </message>
    <message>
        <source>The station database is in use: close Quarvel and import again, or use Import Station List... in its menu.</source>
        <translation>La base des stations est utilisée&#xa0;: quittez Quarvel et importez à nouveau, ou utilisez «&#xa0;Importer une liste de stations...&#xa0;» dans son menu.</translation>
    </message>
    <message>
        <source>The import was cancelled; nothing was imported.</source>
        <translation>L&apos;importation a été annulée&#xa0;; rien n&apos;a été importé.</translation>
    </message>
    <message>
        <source>Sleep Timer</source>
        <translation>Minuterie de sommeil</translation>
    </message>
    <message>
        <source>Sleep Timer (%1 min left)</source>
        <translation>Minuterie de sommeil (%1 min restantes)</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Arrêt</translation>
    </message>
    <message>
        <source>%1 minutes</source>
        <translation>%1 minutes</translation>
    </message>
    <message>
        <source>Other...</source>
        <translation>Autre...</translation>
    </message>
    <message>
        <source>Alarm...</source>
        <translation>Réveil...</translation>
    </message>
    <message>
        <source>Snooze</source>
        <translation>Répéter</translation>
    </message>
    <message>
        <source>Quarvel stops at %1</source>
        <translation>Quarvel s&apos;arrête à %1</translation>
    </message>
    <message>
        <source>Missed alarm at %1</source>
        <translation>Réveil manqué à %1</translation>
    </message>
    <message>
        <source>Alarm %1</source>
        <translation>Réveil %1</translation>
    </message>
    <message>
        <source>Add to Playlist</source>
        <translation>Ajouter à la liste</translation>
    </message>
    <message>
        <source>Remove from Playlist</source>
        <translation>Retirer de la liste</translation>
    </message>
    <message>
        <source>Test Play</source>
        <translation>Écouter</translation>
    </message>
    <message>
        <source>Connecting...</source>
        <translation>Connexion...</translation>
    </message>
    <message>
        <source>Buffering...</source>
        <translation>Mise en mémoire...</translation>
    </message>
    <message>
        <source>Stop Play</source>
        <translation>Arrêter</translation>
    </message>
    <message>
        <source>Failed to Play</source>
        <translation>Échec de la lecture</translation>
    </message>
    <message>
        <source> Select a Genre here</source>
        <translation> Choisir un genre</translation>
    </message>
    <message>
        <source> Select a Country here</source>
        <translation> Choisir un pays</translation>
    </message>
    <message>
        <source> Select a State here</source>
        <translation> Choisir une région</translation>
    </message>
    <message>
        <source> Select a City here</source>
        <translation> Choisir une ville</translation>
    </message>
    <message>
        <source>Unable to change Playlist status, station is currently playing.</source>
        <translation>Impossible de changer l&apos;état dans la liste de lecture&#xa0;: la station est en cours de lecture.</translation>
    </message>
    <message>
        <source>Unable to Test Play, already playing another station.</source>
        <translation>Écoute impossible&#xa0;: une autre station est déjà en lecture.</translation>
    </message>
    <message>
        <source>Failed to connect to Station</source>
        <translation>Échec de la connexion à la station</translation>
    </message>
    <message>
        <source>Confirm to delete Radio Station,
this cannot be undone!</source>
        <translation>Confirmez la suppression de la station de radio,
cette action est irréversible&#xa0;!</translation>
    </message>
    <message>
        <source>Unable to delete, station is currently playing</source>
        <translation>Suppression impossible&#xa0;: la station est en cours de lecture</translation>
    </message>
    <message>
        <source>Searching radio-browser.info...</source>
        <translation>Recherche sur radio-browser.info...</translation>
    </message>
    <message>
        <source>Press Enter to search radio-browser.info for stations by name.</source>
        <translation>Appuyez sur Entrée pour chercher des stations par nom sur radio-browser.info.</translation>
    </message>
    <message>
        <source>radio-browser.info knows no station by that name.</source>
        <translation>radio-browser.info ne connaît aucune station de ce nom.</translation>
    </message>
    <message>
        <source>%1 stations from radio-browser.info, best voted first.</source>
        <translation>%1 stations de radio-browser.info, les plus appréciées en premier.</translation>
    </message>
    <message>
        <source>%1 stations from radio-browser.info, best voted first; scroll down for more.</source>
        <translation>%1 stations de radio-browser.info, les plus appréciées en premier&#xa0;; faites défiler pour en voir plus.</translation>
    </message>
    <message>
        <source>radio-browser.info could not be reached: %1. Search your own stations by unchecking &quot;Search online&quot;.</source>
        <translation>radio-browser.info est injoignable&#xa0;: %1. Cherchez parmi vos propres stations en décochant «&#xa0;Rechercher en ligne&#xa0;».</translation>
    </message>
    <message>
        <source>no directory server was found</source>
        <translation>aucun serveur d&apos;annuaire n&apos;a été trouvé</translation>
    </message>
    <message>
        <source>the server answered with status %1</source>
        <translation>le serveur a répondu avec l&apos;état %1</translation>
    </message>
    <message>
        <source>the server&apos;s answer was not a station list</source>
        <translation>la réponse du serveur n&apos;était pas une liste de stations</translation>
    </message>
    <message>
        <source>The station could not be added.</source>
        <translation>La station n&apos;a pas pu être ajoutée.</translation>
    </message>
    <message>
        <source>Add a Station</source>
        <translation>Ajouter une station</translation>
    </message>
    <message>
        <source>Edit the Station</source>
        <translation>Modifier la station</translation>
    </message>
    <message>
        <source>Would you like to add this Radio Station?</source>
        <translation>Voulez-vous ajouter cette station de radio&#xa0;?</translation>
    </message>
    <message>
        <source>Save the changes made before exit?</source>
        <translation>Enregistrer les modifications avant de quitter&#xa0;?</translation>
    </message>
    <message>
        <source>You have made changes to the Streaming URL.
If the URL is incorrect, it may render the station not usable.
Leave the Streaming URL field empty for no modifications.

Do you wish to save the changes?</source>
        <translation>Vous avez modifié l&apos;URL du flux.
Si l&apos;URL est incorrecte, la station risque de ne plus fonctionner.
Laissez le champ URL du flux vide pour ne rien modifier.

Voulez-vous enregistrer les modifications&#xa0;?</translation>
    </message>
    <message>
        <source>We are unable to locate your default e-mail program.</source>
        <translation>Impossible de trouver votre logiciel de messagerie par défaut.</translation>
    </message>
    <message>
        <source>Recording stopped: the disk is full. Playback goes on.</source>
        <translation>Enregistrement arrêté&#xa0;: le disque est plein. La lecture continue.</translation>
    </message>
    <message>
        <source>Recording stopped: the disk does not keep up. Playback goes on.</source>
        <translation>Enregistrement arrêté&#xa0;: le disque ne suit pas. La lecture continue.</translation>
    </message>
    <message>
        <source>Recording stopped: %1 could not be written (%2). Playback goes on.</source>
        <translation>Enregistrement arrêté&#xa0;: impossible d&apos;écrire %1 (%2). La lecture continue.</translation>
    </message>
    <message>
        <source>Recording stopped: this stream&apos;s format cannot be saved as it arrives. Playback goes on.</source>
        <translation>Enregistrement arrêté&#xa0;: le format de ce flux ne peut pas être enregistré tel qu&apos;il arrive. La lecture continue.</translation>
    </message>
    <message>
        <source>Get your favorite radio stations</source>
        <translation>Trouvez vos stations de radio préférées</translation>
    </message>
    <message>
        <source>Find your Radio Stations or add your own</source>
        <translation>Trouvez vos stations de radio ou ajoutez les vôtres</translation>
    </message>
    <message>
        <source>Select how you wish to search for radio stations,
either by Country or Genre:</source>
        <translation>Choisissez comment chercher des stations de radio,
par pays ou par genre&#xa0;:</translation>
    </message>
    <message>
        <source>You can select the State and/or City to refine your search:</source>
        <translation>Affinez par région et/ou ville&#xa0;:</translation>
    </message>
    <message>
        <source>Country</source>
        <translation>Pays</translation>
    </message>
    <message>
        <source>Add new Station</source>
        <translation>Nouvelle station</translation>
    </message>
    <message>
        <source>Edit this Station</source>
        <translation>Modifier la station</translation>
    </message>
    <message>
        <source>Delete this Station</source>
        <translation>Supprimer la station</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Fetching Station...Please wait...</source>
        <translation>Chargement de la station... Veuillez patienter...</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>N°</translation>
    </message>
    <message>
        <source>Name.</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Freq.</source>
        <translation>Fréq.</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Région</translation>
    </message>
    <message>
        <source>City</source>
        <translation>Ville</translation>
    </message>
    <message>
        <source>On Playlist</source>
        <translation>En liste</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Oui</translation>
    </message>
    <message>
        <source>Stations</source>
        <translation>Stations</translation>
    </message>
    <message>
        <source>Country or Genre</source>
        <translation>Pays ou genre</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Nom&#xa0;:</translation>
    </message>
    <message>
        <source>Search stations</source>
        <translation>Rechercher des stations</translation>
    </message>
    <message>
        <source>Part of a station name</source>
        <translation>Partie du nom d&apos;une station</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Rechercher</translation>
    </message>
    <message>
        <source>Search online (radio-browser.info)</source>
        <translation>Rechercher en ligne (radio-browser.info)</translation>
    </message>
    <message>
        <source>Codec</source>
        <translation>Codec</translation>
    </message>
    <message>
        <source>Bitrate</source>
        <translation>Débit</translation>
    </message>
    <message>
        <source>Last check</source>
        <translation>Dernier contrôle</translation>
    </message>
    <message>
        <source>%1 kbit/s</source>
        <translation>%1 kbit/s</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>failed</source>
        <translation>échec</translation>
    </message>
    <message>
        <source>Add/Edit Station Details</source>
        <translation>Ajouter/modifier les détails de la station</translation>
    </message>
    <message>
        <source>Station Details</source>
        <translation>Détails de la station</translation>
    </message>
    <message>
        <source>Station Name: (Req)</source>
        <translation>Nom de la station&#xa0;: (requis)</translation>
    </message>
    <message>
        <source>Frequency:</source>
        <translation>Fréquence&#xa0;:</translation>
    </message>
    <message>
        <source>Genre 1: (Req)</source>
        <translation>Genre 1&#xa0;: (requis)</translation>
    </message>
    <message>
        <source>Genre 2: </source>
        <translation>Genre 2&#xa0;: </translation>
    </message>
    <message>
        <source>Genre 3</source>
        <translation>Genre 3</translation>
    </message>
    <message>
        <source>Station URL</source>
        <translation>Site de la station</translation>
    </message>
    <message>
        <source>Streaming URL (Req)</source>
        <translation>URL du flux (requis)</translation>
    </message>
    <message>
        <source>Stream Format (Req)</source>
        <translation>Format du flux (requis)</translation>
    </message>
    <message>
        <source>Language One (Req)</source>
        <translation>Langue 1 (requis)</translation>
    </message>
    <message>
        <source>Language Two</source>
        <translation>Langue 2</translation>
    </message>
    <message>
        <source>Country (Req)</source>
        <translation>Pays (requis)</translation>
    </message>
    <message>
        <source>User Comments</source>
        <translation>Commentaires</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>You are tuned to </source>
        <translation>Vous écoutez </translation>
    </message>
    <message>
        <source>Reconnecting to </source>
        <translation>Reconnexion à </translation>
    </message>
    <message>
        <source>Quarvel - 100% Pure Radio</source>
        <translation>Quarvel - 100 % pure radio</translation>
    </message>
    <message>
        <source> selected, press Play to switch station.</source>
        <translation> sélectionnée, appuyez sur Lecture pour changer de station.</translation>
    </message>
    <message>
        <source> selected, press Play to tune-in.</source>
        <translation> sélectionnée, appuyez sur Lecture pour l&apos;écouter.</translation>
    </message>
    <message>
        <source>Buffering </source>
        <translation>Mise en mémoire de </translation>
    </message>
    <message>
        <source>Preset One</source>
        <translation>Présélection 1</translation>
    </message>
    <message>
        <source>Preset Two</source>
        <translation>Présélection 2</translation>
    </message>
    <message>
        <source>Preset Three</source>
        <translation>Présélection 3</translation>
    </message>
    <message>
        <source>Preset Four</source>
        <translation>Présélection 4</translation>
    </message>
    <message>
        <source>Preset Five</source>
        <translation>Présélection 5</translation>
    </message>
    <message>
        <source>Preset Six</source>
        <translation>Présélection 6</translation>
    </message>
    <message>
        <source>Radio Info</source>
        <translation>Infos radio</translation>
    </message>
    <message>
        <source>Open Playlist</source>
        <translation>Ouvrir la liste de lecture</translation>
    </message>
    <message>
        <source>Previous Station</source>
        <translation>Station précédente</translation>
    </message>
    <message>
        <source>Go to Playing Station</source>
        <translation>Aller à la station en cours</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Menu</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>Réduire</translation>
    </message>
    <message>
        <source>Minibar</source>
        <translation>Mini-barre</translation>
    </message>
    <message>
        <source>Main View</source>
        <translation>Vue principale</translation>
    </message>
    <message>
        <source>Exit Quarvel</source>
        <translation>Quitter Quarvel</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Volume</translation>
    </message>
    <message>
        <source>Spectrum analyser</source>
        <translation>Analyseur de spectre</translation>
    </message>
    <message>
        <source>Scope</source>
        <translation>Oscilloscope</translation>
    </message>
    <message>
        <source>Click: analyser, scope or off</source>
        <translation>Clic&#xa0;: analyseur, oscilloscope ou désactivé</translation>
    </message>
    <message>
        <source>Recording</source>
        <translation>Enregistrement</translation>
    </message>
    <message>
        <source>Quarvel menu</source>
        <translation>Menu de Quarvel</translation>
    </message>
    <message>
        <source>Quarvel Playlist</source>
        <translation>Liste de lecture de Quarvel</translation>
    </message>
    <message>
        <source>Close Playlist</source>
        <translation>Fermer la liste de lecture</translation>
    </message>
    <message>
        <source>Add Station...</source>
        <translation>Ajouter une station...</translation>
    </message>
    <message>
        <source>Remove this Station</source>
        <translation>Retirer cette station</translation>
    </message>
    <message>
        <source>Move Station up the list</source>
        <translation>Monter la station dans la liste</translation>
    </message>
    <message>
        <source>Move Station down the list</source>
        <translation>Descendre la station dans la liste</translation>
    </message>
    <message>
        <source>Open Stream Address</source>
        <translation>Ouvrir une adresse de flux</translation>
    </message>
    <message>
        <source>&amp;Stream address (http, https or mms), or a playlist file:</source>
        <translation>&amp;Adresse du flux (http, https ou mms) ou un fichier de liste de lecture&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;Browse...</source>
        <translation>&amp;Parcourir...</translation>
    </message>
    <message>
        <source>&amp;Play</source>
        <translation>&amp;Lire</translation>
    </message>
    <message>
        <source>Stream address</source>
        <translation>Adresse du flux</translation>
    </message>
    <message>
        <source>Browse for a playlist file</source>
        <translation>Choisir un fichier de liste de lecture</translation>
    </message>
    <message>
        <source>Keep %1 as a station of your own?</source>
        <translation>Garder %1 comme station personnelle&#xa0;?</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>Impossible d&apos;écrire %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>Importing stations...</source>
        <translation>Importation des stations...</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importation</translation>
    </message>
    <message>
        <source>Export Playlist</source>
        <translation>Exporter la liste de lecture</translation>
    </message>
    <message>
        <source>Playlists (*.m3u *.m3u8 *.pls *.xspf *.asx);;All files (*)</source>
        <translation>Listes de lecture (*.m3u *.m3u8 *.pls *.xspf *.asx);;Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>M3U playlist (*.m3u);;PLS playlist (*.pls);;XSPF playlist (*.xspf)</source>
        <translation>Liste de lecture M3U (*.m3u);;Liste de lecture PLS (*.pls);;Liste de lecture XSPF (*.xspf)</translation>
    </message>
    <message>
        <source>Station lists (*.json *.csv);;All files (*)</source>
        <translation>Listes de stations (*.json *.csv);;Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Program Settings</source>
        <translation>Réglages du programme</translation>
    </message>
    <message>
        <source>Desktop</source>
        <translation>Bureau</translation>
    </message>
    <message>
        <source>Always have Quarvel on top of other applications</source>
        <translation>Toujours garder Quarvel au-dessus des autres applications</translation>
    </message>
    <message>
        <source>Disable Quarvel Tray Icon</source>
        <translation>Désactiver l&apos;icône de Quarvel dans la zone de notification</translation>
    </message>
    <message>
        <source>(no tray on this desktop)</source>
        <translation>(pas de zone de notification sur ce bureau)</translation>
    </message>
    <message>
        <source>Recordings</source>
        <translation>Enregistrements</translation>
    </message>
    <message>
        <source>Recordings folder</source>
        <translation>Dossier des enregistrements</translation>
    </message>
    <message>
        <source>Choose...</source>
        <translation>Choisir...</translation>
    </message>
    <message>
        <source>Start Quarvel when I log in</source>
        <translation>Lancer Quarvel à l&apos;ouverture de session</translation>
    </message>
    <message>
        <source>Send the two usage reports (installation id, version, system name)</source>
        <translation>Envoyer les deux rapports d&apos;utilisation (identifiant d&apos;installation, version, nom du système)</translation>
    </message>
    <message>
        <source>Support :</source>
        <translation>Assistance&#xa0;:</translation>
    </message>
    <message>
        <source>Copyright © 2026 Tolvane Global</source>
        <translation>Copyright © 2026 Tolvane Global</translation>
    </message>
    <message>
        <source>All rights reserved. Station names belong to their broadcasters.</source>
        <translation>Tous droits réservés. Les noms des stations appartiennent à leurs diffuseurs.</translation>
    </message>
    <message>
        <source>Quarvel is built on free libraries, each under its own licence:</source>
        <translation>Quarvel repose sur des bibliothèques libres, chacune sous sa propre licence&#xa0;:</translation>
    </message>
    <message>
        <source>Qt 6: GNU LGPL version 3
FFmpeg: GNU LGPL 2.1 or later (GNU GPL 2 or later as Debian builds it)
SQLCipher: BSD-style licence of Zetetic LLC
libarchive: BSD 2-clause licence
PulseAudio client library: GNU LGPL 2.1 or later</source>
        <translation>Qt 6&#xa0;: GNU LGPL version 3
FFmpeg&#xa0;: GNU LGPL 2.1 ou ultérieure (GNU GPL 2 ou ultérieure telle que Debian le compile)
SQLCipher&#xa0;: licence de type BSD de Zetetic LLC
libarchive&#xa0;: licence BSD à 2 clauses
Bibliothèque cliente PulseAudio&#xa0;: GNU LGPL 2.1 ou ultérieure</translation>
    </message>
    <message>
        <source>Alarm</source>
        <translation>Réveil</translation>
    </message>
    <message>
        <source>Wake me up with the radio</source>
        <translation>Me réveiller avec la radio</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Heure</translation>
    </message>
    <message>
        <source>Days</source>
        <translation>Jours</translation>
    </message>
    <message>
        <source>Once</source>
        <translation>Une fois</translation>
    </message>
    <message>
        <source>Every day</source>
        <translation>Tous les jours</translation>
    </message>
    <message>
        <source>Chosen days</source>
        <translation>Jours choisis</translation>
    </message>
    <message>
        <source>Station</source>
        <translation>Station</translation>
    </message>
    <message>
        <source>Fade in</source>
        <translation>Fondu d&apos;entrée</translation>
    </message>
    <message>
        <source>Stop after</source>
        <translation>Arrêt après</translation>
    </message>
    <message>
        <source>Never</source>
        <translation>Jamais</translation>
    </message>
    <message>
        <source> min</source>
        <translation> min</translation>
    </message>
    <message>
        <source> h</source>
        <translation> h</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>Tester</translation>
    </message>
    <message>
        <source>Keep the computer awake while playing</source>
        <translation>Empêcher la mise en veille pendant la lecture</translation>
    </message>
    <message>
        <source>Stop after how many minutes (1-720)?</source>
        <translation>Arrêter après combien de minutes (1-720)&#xa0;?</translation>
    </message>
    <message>
        <source>Failed to Register Application - Quarvel DB Update</source>
        <translation>Impossible d&apos;enregistrer l&apos;application - Mise à jour de la base Quarvel</translation>
    </message>
    <message>
        <source>Quarvel Database Update</source>
        <translation>Mise à jour de la base Quarvel</translation>
    </message>
    <message>
        <source>Start Update</source>
        <translation>Mettre à jour</translation>
    </message>
    <message>
        <source>Cancel Update</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Close Updates</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Status:</source>
        <translation>État&#xa0;:</translation>
    </message>
    <message>
        <source>Idling</source>
        <translation>En attente</translation>
    </message>
    <message>
        <source>You have selected to update the station database for Quarvel.
The update will connect to our server, check for any newer versions and if found, it will be updated to your computer.</source>
        <translation>Vous avez choisi de mettre à jour la base des stations de Quarvel.
La mise à jour se connecte à notre serveur, cherche une version plus récente et, s&apos;il y en a une, l&apos;installe sur votre ordinateur.</translation>
    </message>
    <message>
        <source>The update will close off Quarvel when updating the database. But it will restart it once the update is done.
If you wish to proceed with the update, click on Start Update.
Otherwise click on Cancel Update to return to Quarvel.</source>
        <translation>La mise à jour fermera Quarvel pendant la mise à jour de la base, puis le relancera une fois terminée.
Pour continuer, cliquez sur «&#xa0;Mettre à jour&#xa0;».
Sinon, cliquez sur «&#xa0;Annuler&#xa0;» pour revenir à Quarvel.</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Prêt</translation>
    </message>
    <message>
        <source>Starting Update Sequence</source>
        <translation>Démarrage de la mise à jour</translation>
    </message>
    <message>
        <source>Checking for Updates</source>
        <translation>Recherche de mises à jour</translation>
    </message>
    <message>
        <source>Connection error, Trying to Check for Updates again</source>
        <translation>Erreur de connexion, nouvelle recherche de mises à jour</translation>
    </message>
    <message>
        <source>Proxy error, Trying to Check for Updates again</source>
        <translation>Erreur de proxy, nouvelle recherche de mises à jour</translation>
    </message>
    <message>
        <source>Updates Available, Starting Download Sequence</source>
        <translation>Mise à jour disponible, début du téléchargement</translation>
    </message>
    <message>
        <source>Initializing Database Download</source>
        <translation>Préparation du téléchargement de la base</translation>
    </message>
    <message>
        <source>Downloading Database</source>
        <translation>Téléchargement de la base</translation>
    </message>
    <message>
        <source>Connection error, Trying to Download Database again</source>
        <translation>Erreur de connexion, nouveau téléchargement de la base</translation>
    </message>
    <message>
        <source>Proxy error, Trying to Download Database again</source>
        <translation>Erreur de proxy, nouveau téléchargement de la base</translation>
    </message>
    <message>
        <source>Database Download Completed, Starting Merge Sequence</source>
        <translation>Base téléchargée, début de la fusion</translation>
    </message>
    <message>
        <source>Database is Already Latest, No Updates Required!</source>
        <translation>La base est déjà à jour, aucune mise à jour nécessaire&#xa0;!</translation>
    </message>
    <message>
        <source>Database Update Completed. You may now start Quarvel</source>
        <translation>Base mise à jour. Vous pouvez maintenant lancer Quarvel</translation>
    </message>
    <message>
        <source>Please Check your Connection or Try Again Later.</source>
        <translation>Vérifiez votre connexion ou réessayez plus tard.</translation>
    </message>
    <message>
        <source>If Quarvel is opened, Please Close it Manually.</source>
        <translation>Si Quarvel est ouvert, veuillez le fermer vous-même.</translation>
    </message>
    <message>
        <source>ERROR: Unable to Check for Updates. Please Check your Connection or Try Again Later.</source>
        <translation>ERREUR&#xa0;: impossible de rechercher des mises à jour. Vérifiez votre connexion ou réessayez plus tard.</translation>
    </message>
    <message>
        <source>ERROR: Unable to Download Database. Please Check your Connection or Try Again Later.</source>
        <translation>ERREUR&#xa0;: impossible de télécharger la base. Vérifiez votre connexion ou réessayez plus tard.</translation>
    </message>
    <message>
        <source>ERROR: Unable to Extract Database. Please Try Again.</source>
        <translation>ERREUR&#xa0;: impossible d&apos;extraire la base. Veuillez réessayer.</translation>
    </message>
    <message>
        <source>ERROR: Unable to Merge the Database. If Quarvel is opened, Please Close it Manually.</source>
        <translation>ERREUR&#xa0;: impossible de fusionner la base. Si Quarvel est ouvert, veuillez le fermer vous-même.</translation>
    </message>
    <message>
        <source>ERROR: Unable to Copy the new Database. If Quarvel is opened, Please Close it Manually.</source>
        <translation>ERREUR&#xa0;: impossible de copier la nouvelle base. Si Quarvel est ouvert, veuillez le fermer vous-même.</translation>
    </message>
    <message>
        <source>ERROR: Quarvel is still using the station database. Close it, then click Start Update again.</source>
        <translation>ERREUR&#xa0;: Quarvel utilise encore la base des stations. Fermez-le, puis cliquez de nouveau sur «&#xa0;Mettre à jour&#xa0;».</translation>
    </message>
    <message>
        <source>Database update is still in progress.
If you quit now, the database will not be updated

Do you want to Quit?</source>
        <translation>La mise à jour de la base est en cours.
Si vous quittez maintenant, la base ne sera pas mise à jour.

Voulez-vous quitter&#xa0;?</translation>
    </message>
    <message>
        <source>A radio station is playing</source>
        <translation>Une station de radio est en cours de lecture</translation>
    </message>
    <message>
        <source>no answer in time</source>
        <translation>pas de réponse à temps</translation>
    </message>
    <message>
        <source>the answer is larger than %1 bytes</source>
        <translation>la réponse dépasse %1 octets</translation>
    </message>
    <message>
        <source>OK</source>
        <comment>the station&apos;s last check</comment>
        <translation>OK</translation>
    </message>
    <message>
        <source>Show Quarvel</source>
        <translation>Afficher Quarvel</translation>
    </message>
    <message>
        <source>Quarvel keeps playing</source>
        <translation>Quarvel continue de jouer</translation>
    </message>
    <message>
        <source>Quarvel is still running in the tray. Click its icon to show the window; choose Exit in the icon&apos;s menu to end it.</source>
        <translation>Quarvel fonctionne toujours dans la zone de notification. Cliquez sur son icône pour afficher la fenêtre ; choisissez « Quitter » dans le menu de l&apos;icône pour le fermer.</translation>
    </message>
    <message>
        <source>Waiting for the sound server...</source>
        <translation>En attente du serveur de son...</translation>
    </message>
    <message>
        <source>The station database %1 cannot be read: it is damaged or is not a Quarvel database (%2).

To get back the station catalogue delivered with Quarvel, quit Quarvel and move this file away or delete it: the next start puts the delivered catalogue in its place. Stations you added yourself are only in this file.</source>
        <translation>La base de stations %1 ne peut pas être lue : elle est endommagée ou n&apos;est pas une base Quarvel (%2).

Pour retrouver le catalogue de stations livré avec Quarvel, quittez Quarvel puis déplacez ou supprimez ce fichier : au prochain démarrage, le catalogue livré prendra sa place. Les stations que vous avez ajoutées vous-même ne se trouvent que dans ce fichier.</translation>
    </message>
    <message>
        <source>shorter than any database</source>
        <translation>plus court que toute base de données</translation>
    </message>
    <message>
        <source>The station&apos;s secure certificate is not signed by an authority this system trusts</source>
        <translation>Le certificat de sécurité de la station n&apos;est signé par aucune autorité à laquelle ce système fait confiance</translation>
    </message>
    <message>
        <source>The station&apos;s secure certificate was issued for another address</source>
        <translation>Le certificat de sécurité de la station a été délivré pour une autre adresse</translation>
    </message>
    <message>
        <source>Quarvel cannot write to its data folder %1.
Stations play, but changes to stations and the playlist will not be kept.</source>
        <translation>Quarvel ne peut pas écrire dans son dossier de données %1.
Les stations sont lues, mais les modifications des stations et de la liste de lecture ne seront pas conservées.</translation>
    </message>
    <message>
        <source>Quarvel could not save its settings to %1 (a full disk or a read-only folder?).
Changes to settings will not be kept.</source>
        <translation>Quarvel n&apos;a pas pu enregistrer ses réglages dans %1 (disque plein ou dossier en lecture seule ?).
Les modifications des réglages ne seront pas conservées.</translation>
    </message>
    <message>
        <source>The settings file %1 is %2 MB, far larger than any settings Quarvel writes: it was put aside as %3 and Quarvel starts with its default settings.</source>
        <translation>Le fichier de réglages %1 fait %2 Mo, bien plus que tous les réglages que Quarvel écrit : il a été mis de côté sous le nom %3 et Quarvel démarre avec ses réglages par défaut.</translation>
    </message>
</context>
</TS>
