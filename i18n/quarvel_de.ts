<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Quarvel</name>
    <message>
        <source>We are unable to locate your default browser.</source>
        <translation>Ihr Standardbrowser wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>You can copy the address from here:</source>
        <translation>Sie können die Adresse hier kopieren:</translation>
    </message>
    <message>
        <source>Insufficient memory</source>
        <translation>Nicht genügend Arbeitsspeicher</translation>
    </message>
    <message>
        <source>Insufficient Memory</source>
        <translation>Nicht genügend Arbeitsspeicher</translation>
    </message>
    <message>
        <source>Failed to open database recordset</source>
        <translation>Die Datensätze der Datenbank konnten nicht geöffnet werden</translation>
    </message>
    <message>
        <source>The station database is not open</source>
        <translation>Die Senderdatenbank ist nicht geöffnet</translation>
    </message>
    <message>
        <source> is not a station database</source>
        <translation> ist keine Senderdatenbank</translation>
    </message>
    <message>
        <source>Failed to Register Application - Quarvel</source>
        <translation>Anwendung konnte nicht registriert werden - Quarvel</translation>
    </message>
    <message>
        <source>Failed to write to Windows registry</source>
        <translation>Schreiben in die Windows-Registrierung fehlgeschlagen</translation>
    </message>
    <message>
        <source>Failed to load Quarvel tray icon</source>
        <translation>Das Quarvel-Symbol im Infobereich konnte nicht geladen werden</translation>
    </message>
    <message>
        <source>Closing the Quarvel window will end the player.</source>
        <translation>Wenn Sie das Quarvel-Fenster schließen, wird der Player beendet.</translation>
    </message>
    <message>
        <source>Failed to load Quarvel tray icon
Closing the Quarvel window will end the player.</source>
        <translation>Das Quarvel-Symbol im Infobereich konnte nicht geladen werden
Wenn Sie das Quarvel-Fenster schließen, wird der Player beendet.</translation>
    </message>
    <message>
        <source>Failed to save Quarvel options</source>
        <translation>Die Quarvel-Einstellungen konnten nicht gespeichert werden</translation>
    </message>
    <message>
        <source>Insufficient of Memory</source>
        <translation>Nicht genügend Arbeitsspeicher</translation>
    </message>
    <message>
        <source>Tuning to </source>
        <translation>Verbinde mit </translation>
    </message>
    <message>
        <source>, please wait...</source>
        <translation>, bitte warten...</translation>
    </message>
    <message>
        <source>Failed to Connect to Station </source>
        <translation>Keine Verbindung zum Sender </translation>
    </message>
    <message>
        <source>The station&apos;s server did not answer</source>
        <translation>Der Server des Senders hat nicht geantwortet</translation>
    </message>
    <message>
        <source>The station&apos;s server refused the connection</source>
        <translation>Der Server des Senders hat die Verbindung abgelehnt</translation>
    </message>
    <message>
        <source>The station&apos;s address was not found on its server</source>
        <translation>Die Adresse des Senders wurde auf seinem Server nicht gefunden</translation>
    </message>
    <message>
        <source>The station&apos;s server did not allow access</source>
        <translation>Der Server des Senders hat den Zugriff verweigert</translation>
    </message>
    <message>
        <source>The station is no longer at this address</source>
        <translation>Der Sender ist nicht mehr unter dieser Adresse zu finden</translation>
    </message>
    <message>
        <source>The station&apos;s server did not send audio</source>
        <translation>Der Server des Senders hat keinen Ton gesendet</translation>
    </message>
    <message>
        <source>ID#</source>
        <translation>Nr.</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Freq</source>
        <translation>Freq.</translation>
    </message>
    <message>
        <source>Genre</source>
        <translation>Genre</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Wiedergabe</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>Station Info</source>
        <translation>Senderinfo</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Aufnehmen</translation>
    </message>
    <message>
        <source>Next Station</source>
        <translation>Nächster Sender</translation>
    </message>
    <message>
        <source>Prev Station</source>
        <translation>Vorheriger Sender</translation>
    </message>
    <message>
        <source>Show Playlist</source>
        <translation>Wiedergabeliste zeigen</translation>
    </message>
    <message>
        <source>Switch to Minibar</source>
        <translation>Zur Minileiste wechseln</translation>
    </message>
    <message>
        <source>Always on top</source>
        <translation>Immer im Vordergrund</translation>
    </message>
    <message>
        <source>Quarvel Options</source>
        <translation>Quarvel-Einstellungen</translation>
    </message>
    <message>
        <source>Update Station Database</source>
        <translation>Senderdatenbank aktualisieren</translation>
    </message>
    <message>
        <source>Visit Quarvel Website</source>
        <translation>Quarvel-Website besuchen</translation>
    </message>
    <message>
        <source>Online Help</source>
        <translation>Online-Hilfe</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Unable to start Updates Program.
Make sure the path to file quarvelsync is correct.</source>
        <translation>Das Aktualisierungsprogramm konnte nicht gestartet werden.
Prüfen Sie, ob der Pfad zur Datei quarvelsync stimmt.</translation>
    </message>
    <message>
        <source>Open Stream Address...</source>
        <translation>Stream-Adresse öffnen...</translation>
    </message>
    <message>
        <source>Import Playlist...</source>
        <translation>Wiedergabeliste importieren...</translation>
    </message>
    <message>
        <source>Export Playlist...</source>
        <translation>Wiedergabeliste exportieren...</translation>
    </message>
    <message>
        <source>Import Station List...</source>
        <translation>Senderliste importieren...</translation>
    </message>
    <message>
        <source>Cannot read %1: %2</source>
        <translation>%1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>%1 is larger than %2 MiB and is not read.</source>
        <translation>%1 ist größer als %2 MiB und wird nicht gelesen.</translation>
    </message>
    <message>
        <source>The file&apos;s text is not valid UTF-8 or UTF-16 (with a byte-order mark); nothing was imported.</source>
        <translation>Der Text der Datei ist kein gültiges UTF-8 oder UTF-16 (mit Byte-Order-Mark); es wurde nichts importiert.</translation>
    </message>
    <message>
        <source>The file is not a valid %1 file; nothing was imported.</source>
        <translation>Die Datei ist keine gültige %1-Datei; es wurde nichts importiert.</translation>
    </message>
    <message>
        <source>The file is not valid JSON (%1 at byte %2); nothing was imported.</source>
        <translation>Die Datei ist kein gültiges JSON (%1 bei Byte %2); es wurde nichts importiert.</translation>
    </message>
    <message>
        <source>The file holds no stations; nothing was imported.</source>
        <translation>Die Datei enthält keine Sender; es wurde nichts importiert.</translation>
    </message>
    <message>
        <source>Only .m3u, .m3u8, .pls, .xspf and .asx playlists and .json and .csv station lists can be read.</source>
        <translation>Nur Wiedergabelisten im Format .m3u, .m3u8, .pls, .xspf und .asx sowie Senderlisten im Format .json und .csv können gelesen werden.</translation>
    </message>
    <message>
        <source>no stream address</source>
        <translation>keine Stream-Adresse</translation>
    </message>
    <message>
        <source>not an http, https or mms address</source>
        <translation>keine http-, https- oder mms-Adresse</translation>
    </message>
    <message>
        <source>address longer than 255 characters</source>
        <translation>Adresse länger als 255 Zeichen</translation>
    </message>
    <message>
        <source>duplicate address</source>
        <translation>doppelte Adresse</translation>
    </message>
    <message>
        <source>the playlist is full</source>
        <translation>die Wiedergabeliste ist voll</translation>
    </message>
    <message>
        <source>%1 added, %2 skipped</source>
        <translation>%1 hinzugefügt, %2 übersprungen</translation>
    </message>
    <message>
        <source>entry %1: %2</source>
        <translation>Eintrag %1: %2</translation>
    </message>
    <message>
        <source>The station database could not be changed; nothing was imported.</source>
        <translation>Die Senderdatenbank konnte nicht geändert werden; es wurde nichts importiert.</translation>
    </message>
    <message>
        <source>The station database is being updated: import again when the update is done.</source>
        <translation>Die Senderdatenbank wird gerade aktualisiert: Importieren Sie erneut, wenn die Aktualisierung fertig ist.</translation>
    </message>
    <message>
        <source>The station database is being updated.
Quarvel will start when the update is done.</source>
        <translation>Die Senderdatenbank wird gerade aktualisiert.
Quarvel startet, sobald die Aktualisierung fertig ist.</translation>
    </message>
    <message>
        <source>The station database is in use: close Quarvel and import again, or use Import Station List... in its menu.</source>
        <translation>Die Senderdatenbank wird benutzt: Beenden Sie Quarvel und importieren Sie erneut, oder nutzen Sie „Senderliste importieren...“ in seinem Menü.</translation>
    </message>
    <message>
        <source>The import was cancelled; nothing was imported.</source>
        <translation>Der Import wurde abgebrochen; es wurde nichts importiert.</translation>
    </message>
    <message>
        <source>Sleep Timer</source>
        <translation>Einschlaftimer</translation>
    </message>
    <message>
        <source>Sleep Timer (%1 min left)</source>
        <translation>Einschlaftimer (noch %1 min)</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Aus</translation>
    </message>
    <message>
        <source>%1 minutes</source>
        <translation>%1 Minuten</translation>
    </message>
    <message>
        <source>Other...</source>
        <translation>Andere...</translation>
    </message>
    <message>
        <source>Alarm...</source>
        <translation>Wecker...</translation>
    </message>
    <message>
        <source>Snooze</source>
        <translation>Schlummern</translation>
    </message>
    <message>
        <source>Quarvel stops at %1</source>
        <translation>Quarvel stoppt um %1</translation>
    </message>
    <message>
        <source>Missed alarm at %1</source>
        <translation>Verpasster Weckruf um %1</translation>
    </message>
    <message>
        <source>Alarm %1</source>
        <translation>Wecker %1</translation>
    </message>
    <message>
        <source>Add to Playlist</source>
        <translation>Zur Liste hinzufügen</translation>
    </message>
    <message>
        <source>Remove from Playlist</source>
        <translation>Aus Liste entfernen</translation>
    </message>
    <message>
        <source>Test Play</source>
        <translation>Probehören</translation>
    </message>
    <message>
        <source>Connecting...</source>
        <translation>Verbinde...</translation>
    </message>
    <message>
        <source>Buffering...</source>
        <translation>Puffere...</translation>
    </message>
    <message>
        <source>Stop Play</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>Failed to Play</source>
        <translation>Fehlgeschlagen</translation>
    </message>
    <message>
        <source> Select a Genre here</source>
        <translation> Genre wählen</translation>
    </message>
    <message>
        <source> Select a Country here</source>
        <translation> Land wählen</translation>
    </message>
    <message>
        <source> Select a State here</source>
        <translation> Region wählen</translation>
    </message>
    <message>
        <source> Select a City here</source>
        <translation> Stadt wählen</translation>
    </message>
    <message>
        <source>Unable to change Playlist status, station is currently playing.</source>
        <translation>Der Wiedergabelisten-Status kann nicht geändert werden, der Sender läuft gerade.</translation>
    </message>
    <message>
        <source>Unable to Test Play, already playing another station.</source>
        <translation>Probehören nicht möglich, es läuft bereits ein anderer Sender.</translation>
    </message>
    <message>
        <source>Failed to connect to Station</source>
        <translation>Verbindung zum Sender fehlgeschlagen</translation>
    </message>
    <message>
        <source>Confirm to delete Radio Station,
this cannot be undone!</source>
        <translation>Radiosender wirklich löschen?
Dies kann nicht rückgängig gemacht werden!</translation>
    </message>
    <message>
        <source>Unable to delete, station is currently playing</source>
        <translation>Löschen nicht möglich, der Sender läuft gerade</translation>
    </message>
    <message>
        <source>Searching radio-browser.info...</source>
        <translation>Suche auf radio-browser.info...</translation>
    </message>
    <message>
        <source>Press Enter to search radio-browser.info for stations by name.</source>
        <translation>Drücken Sie die Eingabetaste, um auf radio-browser.info nach Sendernamen zu suchen.</translation>
    </message>
    <message>
        <source>radio-browser.info knows no station by that name.</source>
        <translation>radio-browser.info kennt keinen Sender mit diesem Namen.</translation>
    </message>
    <message>
        <source>%1 stations from radio-browser.info, best voted first.</source>
        <translation>%1 Sender von radio-browser.info, die beliebtesten zuerst.</translation>
    </message>
    <message>
        <source>%1 stations from radio-browser.info, best voted first; scroll down for more.</source>
        <translation>%1 Sender von radio-browser.info, die beliebtesten zuerst; für weitere nach unten blättern.</translation>
    </message>
    <message>
        <source>radio-browser.info could not be reached: %1. Search your own stations by unchecking &quot;Search online&quot;.</source>
        <translation>radio-browser.info ist nicht erreichbar: %1. Durchsuchen Sie Ihre eigenen Sender, indem Sie „Online suchen“ abwählen.</translation>
    </message>
    <message>
        <source>no directory server was found</source>
        <translation>es wurde kein Verzeichnisserver gefunden</translation>
    </message>
    <message>
        <source>the server answered with status %1</source>
        <translation>der Server antwortete mit Status %1</translation>
    </message>
    <message>
        <source>the server&apos;s answer was not a station list</source>
        <translation>die Antwort des Servers war keine Senderliste</translation>
    </message>
    <message>
        <source>The station could not be added.</source>
        <translation>Der Sender konnte nicht hinzugefügt werden.</translation>
    </message>
    <message>
        <source>Add a Station</source>
        <translation>Sender hinzufügen</translation>
    </message>
    <message>
        <source>Edit the Station</source>
        <translation>Sender bearbeiten</translation>
    </message>
    <message>
        <source>Would you like to add this Radio Station?</source>
        <translation>Möchten Sie diesen Radiosender hinzufügen?</translation>
    </message>
    <message>
        <source>Save the changes made before exit?</source>
        <translation>Änderungen vor dem Schließen speichern?</translation>
    </message>
    <message>
        <source>You have made changes to the Streaming URL.
If the URL is incorrect, it may render the station not usable.
Leave the Streaming URL field empty for no modifications.

Do you wish to save the changes?</source>
        <translation>Sie haben die Stream-URL geändert.
Ist die URL falsch, kann der Sender unbrauchbar werden.
Lassen Sie das Feld Stream-URL leer, um nichts zu ändern.

Möchten Sie die Änderungen speichern?</translation>
    </message>
    <message>
        <source>We are unable to locate your default e-mail program.</source>
        <translation>Ihr Standard-E-Mail-Programm wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>Recording stopped: the disk is full. Playback goes on.</source>
        <translation>Aufnahme beendet: Der Datenträger ist voll. Die Wiedergabe läuft weiter.</translation>
    </message>
    <message>
        <source>Recording stopped: the disk does not keep up. Playback goes on.</source>
        <translation>Aufnahme beendet: Der Datenträger kommt nicht nach. Die Wiedergabe läuft weiter.</translation>
    </message>
    <message>
        <source>Recording stopped: %1 could not be written (%2). Playback goes on.</source>
        <translation>Aufnahme beendet: %1 konnte nicht geschrieben werden (%2). Die Wiedergabe läuft weiter.</translation>
    </message>
    <message>
        <source>Recording stopped: this stream&apos;s format cannot be saved as it arrives. Playback goes on.</source>
        <translation>Aufnahme beendet: Das Format dieses Streams lässt sich nicht so speichern, wie es ankommt. Die Wiedergabe läuft weiter.</translation>
    </message>
    <message>
        <source>Get your favorite radio stations</source>
        <translation>Finden Sie Ihre Lieblingssender</translation>
    </message>
    <message>
        <source>Find your Radio Stations or add your own</source>
        <translation>Finden Sie Ihre Radiosender oder fügen Sie eigene hinzu</translation>
    </message>
    <message>
        <source>Select how you wish to search for radio stations,
either by Country or Genre:</source>
        <translation>Wählen Sie, wie Sie nach Radiosendern suchen möchten,
nach Land oder nach Genre:</translation>
    </message>
    <message>
        <source>You can select the State and/or City to refine your search:</source>
        <translation>Region und/oder Stadt grenzen die Suche ein:</translation>
    </message>
    <message>
        <source>Country</source>
        <translation>Land</translation>
    </message>
    <message>
        <source>Add new Station</source>
        <translation>Neuer Sender</translation>
    </message>
    <message>
        <source>Edit this Station</source>
        <translation>Sender bearbeiten</translation>
    </message>
    <message>
        <source>Delete this Station</source>
        <translation>Sender löschen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Fetching Station...Please wait...</source>
        <translation>Sender wird abgerufen... Bitte warten...</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>Nr.</translation>
    </message>
    <message>
        <source>Name.</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Freq.</source>
        <translation>Freq.</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Region</translation>
    </message>
    <message>
        <source>City</source>
        <translation>Stadt</translation>
    </message>
    <message>
        <source>On Playlist</source>
        <translation>In Liste</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>Stations</source>
        <translation>Sender</translation>
    </message>
    <message>
        <source>Country or Genre</source>
        <translation>Land oder Genre</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Search stations</source>
        <translation>Sender suchen</translation>
    </message>
    <message>
        <source>Part of a station name</source>
        <translation>Teil eines Sendernamens</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Search online (radio-browser.info)</source>
        <translation>Online suchen (radio-browser.info)</translation>
    </message>
    <message>
        <source>Codec</source>
        <translation>Codec</translation>
    </message>
    <message>
        <source>Bitrate</source>
        <translation>Bitrate</translation>
    </message>
    <message>
        <source>Last check</source>
        <translation>Letzte Prüfung</translation>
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
        <translation>fehlgeschlagen</translation>
    </message>
    <message>
        <source>Add/Edit Station Details</source>
        <translation>Senderdetails hinzufügen/bearbeiten</translation>
    </message>
    <message>
        <source>Station Details</source>
        <translation>Senderdetails</translation>
    </message>
    <message>
        <source>Station Name: (Req)</source>
        <translation>Sendername: (Pflicht)</translation>
    </message>
    <message>
        <source>Frequency:</source>
        <translation>Frequenz:</translation>
    </message>
    <message>
        <source>Genre 1: (Req)</source>
        <translation>Genre 1: (Pflicht)</translation>
    </message>
    <message>
        <source>Genre 2: </source>
        <translation>Genre 2: </translation>
    </message>
    <message>
        <source>Genre 3</source>
        <translation>Genre 3</translation>
    </message>
    <message>
        <source>Station URL</source>
        <translation>Website des Senders</translation>
    </message>
    <message>
        <source>Streaming URL (Req)</source>
        <translation>Stream-URL (Pflicht)</translation>
    </message>
    <message>
        <source>Stream Format (Req)</source>
        <translation>Stream-Format (Pflicht)</translation>
    </message>
    <message>
        <source>Language One (Req)</source>
        <translation>Sprache 1 (Pflicht)</translation>
    </message>
    <message>
        <source>Language Two</source>
        <translation>Sprache 2</translation>
    </message>
    <message>
        <source>Country (Req)</source>
        <translation>Land (Pflicht)</translation>
    </message>
    <message>
        <source>User Comments</source>
        <translation>Eigene Anmerkungen</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>You are tuned to </source>
        <translation>Sie hören </translation>
    </message>
    <message>
        <source>Reconnecting to </source>
        <translation>Erneut verbinden mit </translation>
    </message>
    <message>
        <source>Quarvel - 100% Pure Radio</source>
        <translation>Quarvel - 100 % reines Radio</translation>
    </message>
    <message>
        <source> selected, press Play to switch station.</source>
        <translation> ausgewählt, zum Senderwechsel Wiedergabe drücken.</translation>
    </message>
    <message>
        <source> selected, press Play to tune-in.</source>
        <translation> ausgewählt, zum Einschalten Wiedergabe drücken.</translation>
    </message>
    <message>
        <source>Buffering </source>
        <translation>Puffere </translation>
    </message>
    <message>
        <source>Preset One</source>
        <translation>Senderspeicher 1</translation>
    </message>
    <message>
        <source>Preset Two</source>
        <translation>Senderspeicher 2</translation>
    </message>
    <message>
        <source>Preset Three</source>
        <translation>Senderspeicher 3</translation>
    </message>
    <message>
        <source>Preset Four</source>
        <translation>Senderspeicher 4</translation>
    </message>
    <message>
        <source>Preset Five</source>
        <translation>Senderspeicher 5</translation>
    </message>
    <message>
        <source>Preset Six</source>
        <translation>Senderspeicher 6</translation>
    </message>
    <message>
        <source>Radio Info</source>
        <translation>Senderinfo</translation>
    </message>
    <message>
        <source>Open Playlist</source>
        <translation>Wiedergabeliste öffnen</translation>
    </message>
    <message>
        <source>Previous Station</source>
        <translation>Vorheriger Sender</translation>
    </message>
    <message>
        <source>Go to Playing Station</source>
        <translation>Zum laufenden Sender</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Menü</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>Minimieren</translation>
    </message>
    <message>
        <source>Minibar</source>
        <translation>Minileiste</translation>
    </message>
    <message>
        <source>Main View</source>
        <translation>Hauptansicht</translation>
    </message>
    <message>
        <source>Exit Quarvel</source>
        <translation>Quarvel beenden</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Lautstärke</translation>
    </message>
    <message>
        <source>Spectrum analyser</source>
        <translation>Spektrumanalysator</translation>
    </message>
    <message>
        <source>Scope</source>
        <translation>Oszilloskop</translation>
    </message>
    <message>
        <source>Click: analyser, scope or off</source>
        <translation>Klick: Analysator, Oszilloskop oder aus</translation>
    </message>
    <message>
        <source>Recording</source>
        <translation>Aufnahme</translation>
    </message>
    <message>
        <source>Quarvel menu</source>
        <translation>Quarvel-Menü</translation>
    </message>
    <message>
        <source>Quarvel Playlist</source>
        <translation>Quarvel-Wiedergabeliste</translation>
    </message>
    <message>
        <source>Close Playlist</source>
        <translation>Wiedergabeliste schließen</translation>
    </message>
    <message>
        <source>Add Station...</source>
        <translation>Sender hinzufügen...</translation>
    </message>
    <message>
        <source>Remove this Station</source>
        <translation>Diesen Sender entfernen</translation>
    </message>
    <message>
        <source>Move Station up the list</source>
        <translation>Sender in der Liste nach oben</translation>
    </message>
    <message>
        <source>Move Station down the list</source>
        <translation>Sender in der Liste nach unten</translation>
    </message>
    <message>
        <source>Open Stream Address</source>
        <translation>Stream-Adresse öffnen</translation>
    </message>
    <message>
        <source>&amp;Stream address (http, https or mms), or a playlist file:</source>
        <translation>&amp;Stream-Adresse (http, https oder mms) oder eine Wiedergabelistendatei:</translation>
    </message>
    <message>
        <source>&amp;Browse...</source>
        <translation>&amp;Durchsuchen...</translation>
    </message>
    <message>
        <source>&amp;Play</source>
        <translation>&amp;Wiedergabe</translation>
    </message>
    <message>
        <source>Stream address</source>
        <translation>Stream-Adresse</translation>
    </message>
    <message>
        <source>Browse for a playlist file</source>
        <translation>Nach einer Wiedergabelistendatei suchen</translation>
    </message>
    <message>
        <source>Keep %1 as a station of your own?</source>
        <translation>%1 als eigenen Sender behalten?</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>%1 kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>Importing stations...</source>
        <translation>Sender werden importiert...</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>Export Playlist</source>
        <translation>Wiedergabeliste exportieren</translation>
    </message>
    <message>
        <source>Playlists (*.m3u *.m3u8 *.pls *.xspf *.asx);;All files (*)</source>
        <translation>Wiedergabelisten (*.m3u *.m3u8 *.pls *.xspf *.asx);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>M3U playlist (*.m3u);;PLS playlist (*.pls);;XSPF playlist (*.xspf)</source>
        <translation>M3U-Wiedergabeliste (*.m3u);;PLS-Wiedergabeliste (*.pls);;XSPF-Wiedergabeliste (*.xspf)</translation>
    </message>
    <message>
        <source>Station lists (*.json *.csv);;All files (*)</source>
        <translation>Senderlisten (*.json *.csv);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Program Settings</source>
        <translation>Programmeinstellungen</translation>
    </message>
    <message>
        <source>Desktop</source>
        <translation>Desktop</translation>
    </message>
    <message>
        <source>Always have Quarvel on top of other applications</source>
        <translation>Quarvel immer vor anderen Anwendungen anzeigen</translation>
    </message>
    <message>
        <source>Disable Quarvel Tray Icon</source>
        <translation>Quarvel-Symbol im Infobereich ausschalten</translation>
    </message>
    <message>
        <source>(no tray on this desktop)</source>
        <translation>(kein Infobereich auf diesem Desktop)</translation>
    </message>
    <message>
        <source>Recordings</source>
        <translation>Aufnahmen</translation>
    </message>
    <message>
        <source>Recordings folder</source>
        <translation>Ordner für Aufnahmen</translation>
    </message>
    <message>
        <source>Choose...</source>
        <translation>Wählen...</translation>
    </message>
    <message>
        <source>Start Quarvel when I log in</source>
        <translation>Quarvel bei der Anmeldung starten</translation>
    </message>
    <message>
        <source>Send the two usage reports (installation id, version, system name)</source>
        <translation>Die zwei Nutzungsberichte senden (Installations-ID, Version, Systemname)</translation>
    </message>
    <message>
        <source>Support :</source>
        <translation>Support:</translation>
    </message>
    <message>
        <source>Copyright © 2026 Tolvane Global</source>
        <translation>Copyright © 2026 Tolvane Global</translation>
    </message>
    <message>
        <source>All rights reserved. Station names belong to their broadcasters.</source>
        <translation>Alle Rechte vorbehalten. Sendernamen gehören ihren Rundfunkanbietern.</translation>
    </message>
    <message>
        <source>Quarvel is built on free libraries, each under its own licence:</source>
        <translation>Quarvel baut auf freien Bibliotheken auf, jede unter ihrer eigenen Lizenz:</translation>
    </message>
    <message>
        <source>Qt 6: GNU LGPL version 3
FFmpeg: GNU LGPL 2.1 or later (GNU GPL 2 or later as Debian builds it)
SQLCipher: BSD-style licence of Zetetic LLC
libarchive: BSD 2-clause licence
PulseAudio client library: GNU LGPL 2.1 or later</source>
        <translation>Qt 6: GNU LGPL Version 3
FFmpeg: GNU LGPL 2.1 oder neuer (GNU GPL 2 oder neuer, wie Debian es baut)
SQLCipher: BSD-artige Lizenz der Zetetic LLC
libarchive: BSD-Lizenz mit 2 Klauseln
PulseAudio-Clientbibliothek: GNU LGPL 2.1 oder neuer</translation>
    </message>
    <message>
        <source>Alarm</source>
        <translation>Wecker</translation>
    </message>
    <message>
        <source>Wake me up with the radio</source>
        <translation>Mit dem Radio wecken</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Uhrzeit</translation>
    </message>
    <message>
        <source>Days</source>
        <translation>Tage</translation>
    </message>
    <message>
        <source>Once</source>
        <translation>Einmal</translation>
    </message>
    <message>
        <source>Every day</source>
        <translation>Jeden Tag</translation>
    </message>
    <message>
        <source>Chosen days</source>
        <translation>Gewählte Tage</translation>
    </message>
    <message>
        <source>Station</source>
        <translation>Sender</translation>
    </message>
    <message>
        <source>Fade in</source>
        <translation>Einblenden</translation>
    </message>
    <message>
        <source>Stop after</source>
        <translation>Stopp nach</translation>
    </message>
    <message>
        <source>Never</source>
        <translation>Nie</translation>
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
        <translation>Testen</translation>
    </message>
    <message>
        <source>Keep the computer awake while playing</source>
        <translation>Computer während der Wiedergabe wach halten</translation>
    </message>
    <message>
        <source>Stop after how many minutes (1-720)?</source>
        <translation>Nach wie vielen Minuten stoppen (1-720)?</translation>
    </message>
    <message>
        <source>Failed to Register Application - Quarvel DB Update</source>
        <translation>Anwendung konnte nicht registriert werden - Quarvel-Datenbankaktualisierung</translation>
    </message>
    <message>
        <source>Quarvel Database Update</source>
        <translation>Quarvel-Datenbankaktualisierung</translation>
    </message>
    <message>
        <source>Start Update</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>Cancel Update</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Close Updates</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Status:</source>
        <translation>Status:</translation>
    </message>
    <message>
        <source>Idling</source>
        <translation>Wartet</translation>
    </message>
    <message>
        <source>You have selected to update the station database for Quarvel.
The update will connect to our server, check for any newer versions and if found, it will be updated to your computer.</source>
        <translation>Sie möchten die Senderdatenbank von Quarvel aktualisieren.
Die Aktualisierung verbindet sich mit unserem Server, sucht nach einer neueren Version und überträgt sie, falls vorhanden, auf Ihren Computer.</translation>
    </message>
    <message>
        <source>The update will close off Quarvel when updating the database. But it will restart it once the update is done.
If you wish to proceed with the update, click on Start Update.
Otherwise click on Cancel Update to return to Quarvel.</source>
        <translation>Während der Aktualisierung der Datenbank wird Quarvel beendet und danach wieder gestartet.
Um fortzufahren, klicken Sie auf „Aktualisieren“.
Andernfalls klicken Sie auf „Abbrechen“, um zu Quarvel zurückzukehren.</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Bereit</translation>
    </message>
    <message>
        <source>Starting Update Sequence</source>
        <translation>Aktualisierung beginnt</translation>
    </message>
    <message>
        <source>Checking for Updates</source>
        <translation>Suche nach Aktualisierungen</translation>
    </message>
    <message>
        <source>Connection error, Trying to Check for Updates again</source>
        <translation>Verbindungsfehler, erneute Suche nach Aktualisierungen</translation>
    </message>
    <message>
        <source>Proxy error, Trying to Check for Updates again</source>
        <translation>Proxy-Fehler, erneute Suche nach Aktualisierungen</translation>
    </message>
    <message>
        <source>Updates Available, Starting Download Sequence</source>
        <translation>Aktualisierung verfügbar, Herunterladen beginnt</translation>
    </message>
    <message>
        <source>Initializing Database Download</source>
        <translation>Herunterladen der Datenbank wird vorbereitet</translation>
    </message>
    <message>
        <source>Downloading Database</source>
        <translation>Datenbank wird heruntergeladen</translation>
    </message>
    <message>
        <source>Connection error, Trying to Download Database again</source>
        <translation>Verbindungsfehler, Datenbank wird erneut heruntergeladen</translation>
    </message>
    <message>
        <source>Proxy error, Trying to Download Database again</source>
        <translation>Proxy-Fehler, Datenbank wird erneut heruntergeladen</translation>
    </message>
    <message>
        <source>Database Download Completed, Starting Merge Sequence</source>
        <translation>Datenbank heruntergeladen, Zusammenführen beginnt</translation>
    </message>
    <message>
        <source>Database is Already Latest, No Updates Required!</source>
        <translation>Die Datenbank ist bereits aktuell, keine Aktualisierung nötig!</translation>
    </message>
    <message>
        <source>Database Update Completed. You may now start Quarvel</source>
        <translation>Datenbank aktualisiert. Sie können Quarvel jetzt starten</translation>
    </message>
    <message>
        <source>Please Check your Connection or Try Again Later.</source>
        <translation>Bitte prüfen Sie Ihre Verbindung oder versuchen Sie es später erneut.</translation>
    </message>
    <message>
        <source>If Quarvel is opened, Please Close it Manually.</source>
        <translation>Falls Quarvel geöffnet ist, schließen Sie es bitte von Hand.</translation>
    </message>
    <message>
        <source>ERROR: Unable to Check for Updates. Please Check your Connection or Try Again Later.</source>
        <translation>FEHLER: Suche nach Aktualisierungen nicht möglich. Bitte prüfen Sie Ihre Verbindung oder versuchen Sie es später erneut.</translation>
    </message>
    <message>
        <source>ERROR: Unable to Download Database. Please Check your Connection or Try Again Later.</source>
        <translation>FEHLER: Die Datenbank konnte nicht heruntergeladen werden. Bitte prüfen Sie Ihre Verbindung oder versuchen Sie es später erneut.</translation>
    </message>
    <message>
        <source>ERROR: Unable to Extract Database. Please Try Again.</source>
        <translation>FEHLER: Die Datenbank konnte nicht entpackt werden. Bitte versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>ERROR: Unable to Merge the Database. If Quarvel is opened, Please Close it Manually.</source>
        <translation>FEHLER: Die Datenbank konnte nicht zusammengeführt werden. Falls Quarvel geöffnet ist, schließen Sie es bitte von Hand.</translation>
    </message>
    <message>
        <source>ERROR: Unable to Copy the new Database. If Quarvel is opened, Please Close it Manually.</source>
        <translation>FEHLER: Die neue Datenbank konnte nicht kopiert werden. Falls Quarvel geöffnet ist, schließen Sie es bitte von Hand.</translation>
    </message>
    <message>
        <source>ERROR: Quarvel is still using the station database. Close it, then click Start Update again.</source>
        <translation>FEHLER: Quarvel benutzt die Senderdatenbank noch. Beenden Sie Quarvel und klicken Sie dann erneut auf „Aktualisieren“.</translation>
    </message>
    <message>
        <source>Database update is still in progress.
If you quit now, the database will not be updated

Do you want to Quit?</source>
        <translation>Die Datenbankaktualisierung läuft noch.
Wenn Sie jetzt beenden, wird die Datenbank nicht aktualisiert.

Möchten Sie beenden?</translation>
    </message>
    <message>
        <source>A radio station is playing</source>
        <translation>Ein Radiosender spielt</translation>
    </message>
    <message>
        <source>no answer in time</source>
        <translation>keine Antwort in der vorgesehenen Zeit</translation>
    </message>
    <message>
        <source>the answer is larger than %1 bytes</source>
        <translation>die Antwort ist größer als %1 Bytes</translation>
    </message>
    <message>
        <source>OK</source>
        <comment>the station&apos;s last check</comment>
        <translation>OK</translation>
    </message>
    <message>
        <source>Show Quarvel</source>
        <translation>Quarvel anzeigen</translation>
    </message>
    <message>
        <source>Quarvel keeps playing</source>
        <translation>Quarvel spielt weiter</translation>
    </message>
    <message>
        <source>Quarvel is still running in the tray. Click its icon to show the window; choose Exit in the icon&apos;s menu to end it.</source>
        <translation>Quarvel läuft weiter im Infobereich. Klicken Sie auf das Symbol, um das Fenster zu zeigen; wählen Sie „Beenden“ im Menü des Symbols, um Quarvel zu beenden.</translation>
    </message>
    <message>
        <source>Waiting for the sound server...</source>
        <translation>Warten auf den Soundserver...</translation>
    </message>
    <message>
        <source>The station database %1 cannot be read: it is damaged or is not a Quarvel database (%2).

To get back the station catalogue delivered with Quarvel, quit Quarvel and move this file away or delete it: the next start puts the delivered catalogue in its place. Stations you added yourself are only in this file.</source>
        <translation>Die Senderdatenbank %1 kann nicht gelesen werden: Sie ist beschädigt oder keine Quarvel-Datenbank (%2).

Um den mit Quarvel gelieferten Senderkatalog zurückzubekommen, beenden Sie Quarvel und verschieben oder löschen Sie diese Datei: Beim nächsten Start wird der gelieferte Katalog an ihre Stelle gesetzt. Selbst hinzugefügte Sender gibt es nur in dieser Datei.</translation>
    </message>
    <message>
        <source>shorter than any database</source>
        <translation>kürzer als jede Datenbank</translation>
    </message>
    <message>
        <source>The station&apos;s secure certificate is not signed by an authority this system trusts</source>
        <translation>Das Sicherheitszertifikat des Senders ist von keiner Stelle signiert, der dieses System vertraut</translation>
    </message>
    <message>
        <source>The station&apos;s secure certificate was issued for another address</source>
        <translation>Das Sicherheitszertifikat des Senders wurde für eine andere Adresse ausgestellt</translation>
    </message>
    <message>
        <source>Quarvel cannot write to its data folder %1.
Stations play, but changes to stations and the playlist will not be kept.</source>
        <translation>Quarvel kann nicht in seinen Datenordner %1 schreiben.
Sender werden abgespielt, aber Änderungen an Sendern und der Wiedergabeliste werden nicht gespeichert.</translation>
    </message>
    <message>
        <source>Quarvel could not save its settings to %1 (a full disk or a read-only folder?).
Changes to settings will not be kept.</source>
        <translation>Quarvel konnte seine Einstellungen nicht in %1 speichern (Datenträger voll oder Ordner schreibgeschützt?).
Änderungen an den Einstellungen werden nicht gespeichert.</translation>
    </message>
    <message>
        <source>The settings file %1 is %2 MB, far larger than any settings Quarvel writes: it was put aside as %3 and Quarvel starts with its default settings.</source>
        <translation>Die Einstellungsdatei %1 ist %2 MB groß, weit größer als alle Einstellungen, die Quarvel schreibt: Sie wurde als %3 beiseitegelegt, und Quarvel startet mit den Standardeinstellungen.</translation>
    </message>
</context>
</TS>
