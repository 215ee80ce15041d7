<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>Quarvel</name>
    <message>
        <source>We are unable to locate your default browser.</source>
        <translation>No se encuentra su navegador predeterminado.</translation>
    </message>
    <message>
        <source>You can copy the address from here:</source>
        <translation>Puede copiar la dirección desde aquí:</translation>
    </message>
    <message>
        <source>Insufficient memory</source>
        <translation>Memoria insuficiente</translation>
    </message>
    <message>
        <source>Insufficient Memory</source>
        <translation>Memoria insuficiente</translation>
    </message>
    <message>
        <source>Failed to open database recordset</source>
        <translation>No se pudieron abrir los registros de la base de datos</translation>
    </message>
    <message>
        <source>The station database is not open</source>
        <translation>La base de datos de emisoras no está abierta</translation>
    </message>
    <message>
        <source> is not a station database</source>
        <translation> no es una base de datos de emisoras</translation>
    </message>
    <message>
        <source>Failed to Register Application - Quarvel</source>
        <translation>No se pudo registrar la aplicación - Quarvel</translation>
    </message>
    <message>
        <source>Failed to write to Windows registry</source>
        <translation>No se pudo escribir en el registro de Windows</translation>
    </message>
    <message>
        <source>Failed to load Quarvel tray icon</source>
        <translation>No se pudo cargar el icono de Quarvel en la bandeja del sistema</translation>
    </message>
    <message>
        <source>Closing the Quarvel window will end the player.</source>
        <translation>Al cerrar la ventana de Quarvel se cerrará el reproductor.</translation>
    </message>
    <message>
        <source>Failed to load Quarvel tray icon
Closing the Quarvel window will end the player.</source>
        <translation>No se pudo cargar el icono de Quarvel en la bandeja del sistema
Al cerrar la ventana de Quarvel se cerrará el reproductor.</translation>
    </message>
    <message>
        <source>Failed to save Quarvel options</source>
        <translation>No se pudieron guardar las opciones de Quarvel</translation>
    </message>
    <message>
        <source>Insufficient of Memory</source>
        <translation>Memoria insuficiente</translation>
    </message>
    <message>
        <source>Tuning to </source>
        <translation>Sintonizando </translation>
    </message>
    <message>
        <source>, please wait...</source>
        <translation>, espere por favor...</translation>
    </message>
    <message>
        <source>Failed to Connect to Station </source>
        <translation>No se pudo conectar con la emisora </translation>
    </message>
    <message>
        <source>The station&apos;s server did not answer</source>
        <translation>El servidor de la emisora no respondió</translation>
    </message>
    <message>
        <source>The station&apos;s server refused the connection</source>
        <translation>El servidor de la emisora rechazó la conexión</translation>
    </message>
    <message>
        <source>The station&apos;s address was not found on its server</source>
        <translation>La dirección de la emisora no se encontró en su servidor</translation>
    </message>
    <message>
        <source>The station&apos;s server did not allow access</source>
        <translation>El servidor de la emisora no permitió el acceso</translation>
    </message>
    <message>
        <source>The station is no longer at this address</source>
        <translation>La emisora ya no está en esta dirección</translation>
    </message>
    <message>
        <source>The station&apos;s server did not send audio</source>
        <translation>El servidor de la emisora no envió audio</translation>
    </message>
    <message>
        <source>ID#</source>
        <translation>N.º</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Freq</source>
        <translation>Frec.</translation>
    </message>
    <message>
        <source>Genre</source>
        <translation>Género</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Reproducir</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Detener</translation>
    </message>
    <message>
        <source>Station Info</source>
        <translation>Info de la emisora</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Grabar</translation>
    </message>
    <message>
        <source>Next Station</source>
        <translation>Emisora siguiente</translation>
    </message>
    <message>
        <source>Prev Station</source>
        <translation>Emisora anterior</translation>
    </message>
    <message>
        <source>Show Playlist</source>
        <translation>Mostrar la lista</translation>
    </message>
    <message>
        <source>Switch to Minibar</source>
        <translation>Cambiar a la minibarra</translation>
    </message>
    <message>
        <source>Always on top</source>
        <translation>Siempre visible</translation>
    </message>
    <message>
        <source>Quarvel Options</source>
        <translation>Opciones de Quarvel</translation>
    </message>
    <message>
        <source>Update Station Database</source>
        <translation>Actualizar la base de emisoras</translation>
    </message>
    <message>
        <source>Visit Quarvel Website</source>
        <translation>Visitar el sitio web de Quarvel</translation>
    </message>
    <message>
        <source>Online Help</source>
        <translation>Ayuda en línea</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Acerca de</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>Unable to start Updates Program.
Make sure the path to file quarvelsync is correct.</source>
        <translation>No se pudo iniciar el programa de actualización.
Compruebe que la ruta del archivo quarvelsync es correcta.</translation>
    </message>
    <message>
        <source>Open Stream Address...</source>
        <translation>Abrir dirección de emisión...</translation>
    </message>
    <message>
        <source>Import Playlist...</source>
        <translation>Importar lista de reproducción...</translation>
    </message>
    <message>
        <source>Export Playlist...</source>
        <translation>Exportar lista de reproducción...</translation>
    </message>
    <message>
        <source>Import Station List...</source>
        <translation>Importar lista de emisoras...</translation>
    </message>
    <message>
        <source>Cannot read %1: %2</source>
        <translation>No se puede leer %1: %2</translation>
    </message>
    <message>
        <source>%1 is larger than %2 MiB and is not read.</source>
        <translation>%1 ocupa más de %2 MiB y no se lee.</translation>
    </message>
    <message>
        <source>The file&apos;s text is not valid UTF-8 or UTF-16 (with a byte-order mark); nothing was imported.</source>
        <translation>El texto del archivo no es UTF-8 ni UTF-16 válido (con marca de orden de bytes); no se importó nada.</translation>
    </message>
    <message>
        <source>The file is not a valid %1 file; nothing was imported.</source>
        <translation>El archivo no es un archivo %1 válido; no se importó nada.</translation>
    </message>
    <message>
        <source>The file is not valid JSON (%1 at byte %2); nothing was imported.</source>
        <translation>El archivo no es JSON válido (%1 en el byte %2); no se importó nada.</translation>
    </message>
    <message>
        <source>The file holds no stations; nothing was imported.</source>
        <translation>El archivo no contiene emisoras; no se importó nada.</translation>
    </message>
    <message>
        <source>Only .m3u, .m3u8, .pls, .xspf and .asx playlists and .json and .csv station lists can be read.</source>
        <translation>Solo se pueden leer listas de reproducción .m3u, .m3u8, .pls, .xspf y .asx y listas de emisoras .json y .csv.</translation>
    </message>
    <message>
        <source>no stream address</source>
        <translation>sin dirección de emisión</translation>
    </message>
    <message>
        <source>not an http, https or mms address</source>
        <translation>no es una dirección http, https ni mms</translation>
    </message>
    <message>
        <source>address longer than 255 characters</source>
        <translation>dirección de más de 255 caracteres</translation>
    </message>
    <message>
        <source>duplicate address</source>
        <translation>dirección duplicada</translation>
    </message>
    <message>
        <source>the playlist is full</source>
        <translation>la lista de reproducción está llena</translation>
    </message>
    <message>
        <source>%1 added, %2 skipped</source>
        <translation>%1 añadidas, %2 omitidas</translation>
    </message>
    <message>
        <source>entry %1: %2</source>
        <translation>entrada %1: %2</translation>
    </message>
    <message>
        <source>The station database could not be changed; nothing was imported.</source>
        <translation>No se pudo modificar la base de datos de emisoras; no se importó nada.</translation>
    </message>
    <message>
        <source>The station database is being updated: import again when the update is done.</source>
        <translation>La base de datos de emisoras se está actualizando: vuelva a importar cuando termine la actualización.</translation>
    </message>
    <message>
        <source>The station database is being updated.
Quarvel will start when the update is done.</source>
        <translation>La base de datos de emisoras se está actualizando.
Quarvel se iniciará cuando termine la actualización.</translation>
    </message>
    <message>
        <source>The station database is in use: close Quarvel and import again, or use Import Station List... in its menu.</source>
        <translation>La base de datos de emisoras está en uso: cierre Quarvel y vuelva a importar, o use «Importar lista de emisoras...» en su menú.</translation>
    </message>
    <message>
        <source>The import was cancelled; nothing was imported.</source>
        <translation>Se canceló la importación; no se importó nada.</translation>
    </message>
    <message>
        <source>Sleep Timer</source>
        <translation>Temporizador de apagado</translation>
    </message>
    <message>
        <source>Sleep Timer (%1 min left)</source>
        <translation>Temporizador de apagado (quedan %1 min)</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Desactivado</translation>
    </message>
    <message>
        <source>%1 minutes</source>
        <translation>%1 minutos</translation>
    </message>
    <message>
        <source>Other...</source>
        <translation>Otro...</translation>
    </message>
    <message>
        <source>Alarm...</source>
        <translation>Alarma...</translation>
    </message>
    <message>
        <source>Snooze</source>
        <translation>Posponer</translation>
    </message>
    <message>
        <source>Quarvel stops at %1</source>
        <translation>Quarvel se detiene a las %1</translation>
    </message>
    <message>
        <source>Missed alarm at %1</source>
        <translation>Alarma perdida a las %1</translation>
    </message>
    <message>
        <source>Alarm %1</source>
        <translation>Alarma %1</translation>
    </message>
    <message>
        <source>Add to Playlist</source>
        <translation>Añadir a la lista</translation>
    </message>
    <message>
        <source>Remove from Playlist</source>
        <translation>Quitar de la lista</translation>
    </message>
    <message>
        <source>Test Play</source>
        <translation>Probar</translation>
    </message>
    <message>
        <source>Connecting...</source>
        <translation>Conectando...</translation>
    </message>
    <message>
        <source>Buffering...</source>
        <translation>Cargando búfer...</translation>
    </message>
    <message>
        <source>Stop Play</source>
        <translation>Detener</translation>
    </message>
    <message>
        <source>Failed to Play</source>
        <translation>Error al reproducir</translation>
    </message>
    <message>
        <source> Select a Genre here</source>
        <translation> Elija un género</translation>
    </message>
    <message>
        <source> Select a Country here</source>
        <translation> Elija un país</translation>
    </message>
    <message>
        <source> Select a State here</source>
        <translation> Elija una región</translation>
    </message>
    <message>
        <source> Select a City here</source>
        <translation> Elija una ciudad</translation>
    </message>
    <message>
        <source>Unable to change Playlist status, station is currently playing.</source>
        <translation>No se puede cambiar el estado en la lista: la emisora se está reproduciendo.</translation>
    </message>
    <message>
        <source>Unable to Test Play, already playing another station.</source>
        <translation>No se puede probar: ya se está reproduciendo otra emisora.</translation>
    </message>
    <message>
        <source>Failed to connect to Station</source>
        <translation>No se pudo conectar con la emisora</translation>
    </message>
    <message>
        <source>Confirm to delete Radio Station,
this cannot be undone!</source>
        <translation>Confirme que desea borrar la emisora de radio,
¡esta acción no se puede deshacer!</translation>
    </message>
    <message>
        <source>Unable to delete, station is currently playing</source>
        <translation>No se puede borrar: la emisora se está reproduciendo</translation>
    </message>
    <message>
        <source>Searching radio-browser.info...</source>
        <translation>Buscando en radio-browser.info...</translation>
    </message>
    <message>
        <source>Press Enter to search radio-browser.info for stations by name.</source>
        <translation>Pulse Intro para buscar emisoras por nombre en radio-browser.info.</translation>
    </message>
    <message>
        <source>radio-browser.info knows no station by that name.</source>
        <translation>radio-browser.info no conoce ninguna emisora con ese nombre.</translation>
    </message>
    <message>
        <source>%1 stations from radio-browser.info, best voted first.</source>
        <translation>%1 emisoras de radio-browser.info, las más votadas primero.</translation>
    </message>
    <message>
        <source>%1 stations from radio-browser.info, best voted first; scroll down for more.</source>
        <translation>%1 emisoras de radio-browser.info, las más votadas primero; desplácese hacia abajo para ver más.</translation>
    </message>
    <message>
        <source>radio-browser.info could not be reached: %1. Search your own stations by unchecking &quot;Search online&quot;.</source>
        <translation>No se pudo acceder a radio-browser.info: %1. Busque entre sus propias emisoras desmarcando «Buscar en línea».</translation>
    </message>
    <message>
        <source>no directory server was found</source>
        <translation>no se encontró ningún servidor del directorio</translation>
    </message>
    <message>
        <source>the server answered with status %1</source>
        <translation>el servidor respondió con el estado %1</translation>
    </message>
    <message>
        <source>the server&apos;s answer was not a station list</source>
        <translation>la respuesta del servidor no era una lista de emisoras</translation>
    </message>
    <message>
        <source>The station could not be added.</source>
        <translation>No se pudo añadir la emisora.</translation>
    </message>
    <message>
        <source>Add a Station</source>
        <translation>Añadir una emisora</translation>
    </message>
    <message>
        <source>Edit the Station</source>
        <translation>Editar la emisora</translation>
    </message>
    <message>
        <source>Would you like to add this Radio Station?</source>
        <translation>¿Desea añadir esta emisora de radio?</translation>
    </message>
    <message>
        <source>Save the changes made before exit?</source>
        <translation>¿Guardar los cambios antes de salir?</translation>
    </message>
    <message>
        <source>You have made changes to the Streaming URL.
If the URL is incorrect, it may render the station not usable.
Leave the Streaming URL field empty for no modifications.

Do you wish to save the changes?</source>
        <translation>Ha cambiado la URL de emisión.
Si la URL es incorrecta, la emisora puede dejar de funcionar.
Deje vacío el campo URL de emisión para no modificarla.

¿Desea guardar los cambios?</translation>
    </message>
    <message>
        <source>We are unable to locate your default e-mail program.</source>
        <translation>No se encuentra su programa de correo predeterminado.</translation>
    </message>
    <message>
        <source>Recording stopped: the disk is full. Playback goes on.</source>
        <translation>Grabación detenida: el disco está lleno. La reproducción continúa.</translation>
    </message>
    <message>
        <source>Recording stopped: the disk does not keep up. Playback goes on.</source>
        <translation>Grabación detenida: el disco no da abasto. La reproducción continúa.</translation>
    </message>
    <message>
        <source>Recording stopped: %1 could not be written (%2). Playback goes on.</source>
        <translation>Grabación detenida: no se pudo escribir %1 (%2). La reproducción continúa.</translation>
    </message>
    <message>
        <source>Recording stopped: this stream&apos;s format cannot be saved as it arrives. Playback goes on.</source>
        <translation>Grabación detenida: el formato de esta emisión no se puede guardar tal como llega. La reproducción continúa.</translation>
    </message>
    <message>
        <source>Get your favorite radio stations</source>
        <translation>Encuentre sus emisoras favoritas</translation>
    </message>
    <message>
        <source>Find your Radio Stations or add your own</source>
        <translation>Encuentre sus emisoras o añada las suyas</translation>
    </message>
    <message>
        <source>Select how you wish to search for radio stations,
either by Country or Genre:</source>
        <translation>Elija cómo desea buscar emisoras de radio,
por país o por género:</translation>
    </message>
    <message>
        <source>You can select the State and/or City to refine your search:</source>
        <translation>Afine por región y/o ciudad:</translation>
    </message>
    <message>
        <source>Country</source>
        <translation>País</translation>
    </message>
    <message>
        <source>Add new Station</source>
        <translation>Nueva emisora</translation>
    </message>
    <message>
        <source>Edit this Station</source>
        <translation>Editar esta emisora</translation>
    </message>
    <message>
        <source>Delete this Station</source>
        <translation>Borrar esta emisora</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Fetching Station...Please wait...</source>
        <translation>Obteniendo la emisora... Espere por favor...</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>N.º</translation>
    </message>
    <message>
        <source>Name.</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Freq.</source>
        <translation>Frec.</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Región</translation>
    </message>
    <message>
        <source>City</source>
        <translation>Ciudad</translation>
    </message>
    <message>
        <source>On Playlist</source>
        <translation>En la lista</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Sí</translation>
    </message>
    <message>
        <source>Stations</source>
        <translation>Emisoras</translation>
    </message>
    <message>
        <source>Country or Genre</source>
        <translation>País o género</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Nombre:</translation>
    </message>
    <message>
        <source>Search stations</source>
        <translation>Buscar emisoras</translation>
    </message>
    <message>
        <source>Part of a station name</source>
        <translation>Parte del nombre de una emisora</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Buscar</translation>
    </message>
    <message>
        <source>Search online (radio-browser.info)</source>
        <translation>Buscar en línea (radio-browser.info)</translation>
    </message>
    <message>
        <source>Codec</source>
        <translation>Códec</translation>
    </message>
    <message>
        <source>Bitrate</source>
        <translation>Tasa de bits</translation>
    </message>
    <message>
        <source>Last check</source>
        <translation>Última comprobación</translation>
    </message>
    <message>
        <source>%1 kbit/s</source>
        <translation>%1 kbit/s</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>failed</source>
        <translation>fallida</translation>
    </message>
    <message>
        <source>Add/Edit Station Details</source>
        <translation>Añadir/editar los datos de la emisora</translation>
    </message>
    <message>
        <source>Station Details</source>
        <translation>Datos de la emisora</translation>
    </message>
    <message>
        <source>Station Name: (Req)</source>
        <translation>Nombre de la emisora: (oblig.)</translation>
    </message>
    <message>
        <source>Frequency:</source>
        <translation>Frecuencia:</translation>
    </message>
    <message>
        <source>Genre 1: (Req)</source>
        <translation>Género 1: (oblig.)</translation>
    </message>
    <message>
        <source>Genre 2: </source>
        <translation>Género 2: </translation>
    </message>
    <message>
        <source>Genre 3</source>
        <translation>Género 3</translation>
    </message>
    <message>
        <source>Station URL</source>
        <translation>Web de la emisora</translation>
    </message>
    <message>
        <source>Streaming URL (Req)</source>
        <translation>URL de emisión (oblig.)</translation>
    </message>
    <message>
        <source>Stream Format (Req)</source>
        <translation>Formato de emisión (oblig.)</translation>
    </message>
    <message>
        <source>Language One (Req)</source>
        <translation>Idioma 1 (oblig.)</translation>
    </message>
    <message>
        <source>Language Two</source>
        <translation>Idioma 2</translation>
    </message>
    <message>
        <source>Country (Req)</source>
        <translation>País (oblig.)</translation>
    </message>
    <message>
        <source>User Comments</source>
        <translation>Comentarios</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>You are tuned to </source>
        <translation>Está escuchando </translation>
    </message>
    <message>
        <source>Reconnecting to </source>
        <translation>Reconectando con </translation>
    </message>
    <message>
        <source>Quarvel - 100% Pure Radio</source>
        <translation>Quarvel - 100 % pura radio</translation>
    </message>
    <message>
        <source> selected, press Play to switch station.</source>
        <translation> seleccionada, pulse Reproducir para cambiar de emisora.</translation>
    </message>
    <message>
        <source> selected, press Play to tune-in.</source>
        <translation> seleccionada, pulse Reproducir para sintonizarla.</translation>
    </message>
    <message>
        <source>Buffering </source>
        <translation>Cargando búfer de </translation>
    </message>
    <message>
        <source>Preset One</source>
        <translation>Presintonía 1</translation>
    </message>
    <message>
        <source>Preset Two</source>
        <translation>Presintonía 2</translation>
    </message>
    <message>
        <source>Preset Three</source>
        <translation>Presintonía 3</translation>
    </message>
    <message>
        <source>Preset Four</source>
        <translation>Presintonía 4</translation>
    </message>
    <message>
        <source>Preset Five</source>
        <translation>Presintonía 5</translation>
    </message>
    <message>
        <source>Preset Six</source>
        <translation>Presintonía 6</translation>
    </message>
    <message>
        <source>Radio Info</source>
        <translation>Info de la radio</translation>
    </message>
    <message>
        <source>Open Playlist</source>
        <translation>Abrir la lista</translation>
    </message>
    <message>
        <source>Previous Station</source>
        <translation>Emisora anterior</translation>
    </message>
    <message>
        <source>Go to Playing Station</source>
        <translation>Ir a la emisora en reproducción</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Menú</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>Minimizar</translation>
    </message>
    <message>
        <source>Minibar</source>
        <translation>Minibarra</translation>
    </message>
    <message>
        <source>Main View</source>
        <translation>Vista principal</translation>
    </message>
    <message>
        <source>Exit Quarvel</source>
        <translation>Salir de Quarvel</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Volumen</translation>
    </message>
    <message>
        <source>Spectrum analyser</source>
        <translation>Analizador de espectro</translation>
    </message>
    <message>
        <source>Scope</source>
        <translation>Osciloscopio</translation>
    </message>
    <message>
        <source>Click: analyser, scope or off</source>
        <translation>Clic: analizador, osciloscopio o apagado</translation>
    </message>
    <message>
        <source>Recording</source>
        <translation>Grabación</translation>
    </message>
    <message>
        <source>Quarvel menu</source>
        <translation>Menú de Quarvel</translation>
    </message>
    <message>
        <source>Quarvel Playlist</source>
        <translation>Lista de reproducción de Quarvel</translation>
    </message>
    <message>
        <source>Close Playlist</source>
        <translation>Cerrar la lista</translation>
    </message>
    <message>
        <source>Add Station...</source>
        <translation>Añadir emisora...</translation>
    </message>
    <message>
        <source>Remove this Station</source>
        <translation>Quitar esta emisora</translation>
    </message>
    <message>
        <source>Move Station up the list</source>
        <translation>Subir la emisora en la lista</translation>
    </message>
    <message>
        <source>Move Station down the list</source>
        <translation>Bajar la emisora en la lista</translation>
    </message>
    <message>
        <source>Open Stream Address</source>
        <translation>Abrir dirección de emisión</translation>
    </message>
    <message>
        <source>&amp;Stream address (http, https or mms), or a playlist file:</source>
        <translation>&amp;Dirección de emisión (http, https o mms) o un archivo de lista:</translation>
    </message>
    <message>
        <source>&amp;Browse...</source>
        <translation>&amp;Examinar...</translation>
    </message>
    <message>
        <source>&amp;Play</source>
        <translation>&amp;Reproducir</translation>
    </message>
    <message>
        <source>Stream address</source>
        <translation>Dirección de emisión</translation>
    </message>
    <message>
        <source>Browse for a playlist file</source>
        <translation>Buscar un archivo de lista de reproducción</translation>
    </message>
    <message>
        <source>Keep %1 as a station of your own?</source>
        <translation>¿Conservar %1 como emisora propia?</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>No se puede escribir %1: %2</translation>
    </message>
    <message>
        <source>Importing stations...</source>
        <translation>Importando emisoras...</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importar</translation>
    </message>
    <message>
        <source>Export Playlist</source>
        <translation>Exportar lista de reproducción</translation>
    </message>
    <message>
        <source>Playlists (*.m3u *.m3u8 *.pls *.xspf *.asx);;All files (*)</source>
        <translation>Listas de reproducción (*.m3u *.m3u8 *.pls *.xspf *.asx);;Todos los archivos (*)</translation>
    </message>
    <message>
        <source>M3U playlist (*.m3u);;PLS playlist (*.pls);;XSPF playlist (*.xspf)</source>
        <translation>Lista M3U (*.m3u);;Lista PLS (*.pls);;Lista XSPF (*.xspf)</translation>
    </message>
    <message>
        <source>Station lists (*.json *.csv);;All files (*)</source>
        <translation>Listas de emisoras (*.json *.csv);;Todos los archivos (*)</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Program Settings</source>
        <translation>Ajustes del programa</translation>
    </message>
    <message>
        <source>Desktop</source>
        <translation>Escritorio</translation>
    </message>
    <message>
        <source>Always have Quarvel on top of other applications</source>
        <translation>Mantener Quarvel siempre encima de otras aplicaciones</translation>
    </message>
    <message>
        <source>Disable Quarvel Tray Icon</source>
        <translation>Desactivar el icono de Quarvel en la bandeja</translation>
    </message>
    <message>
        <source>(no tray on this desktop)</source>
        <translation>(no hay bandeja en este escritorio)</translation>
    </message>
    <message>
        <source>Recordings</source>
        <translation>Grabaciones</translation>
    </message>
    <message>
        <source>Recordings folder</source>
        <translation>Carpeta de grabaciones</translation>
    </message>
    <message>
        <source>Choose...</source>
        <translation>Elegir...</translation>
    </message>
    <message>
        <source>Start Quarvel when I log in</source>
        <translation>Iniciar Quarvel al iniciar sesión</translation>
    </message>
    <message>
        <source>Send the two usage reports (installation id, version, system name)</source>
        <translation>Enviar los dos informes de uso (id. de instalación, versión, nombre del sistema)</translation>
    </message>
    <message>
        <source>Support :</source>
        <translation>Soporte:</translation>
    </message>
    <message>
        <source>Copyright © 2026 Tolvane Global</source>
        <translation>Copyright © 2026 Tolvane Global</translation>
    </message>
    <message>
        <source>All rights reserved. Station names belong to their broadcasters.</source>
        <translation>Todos los derechos reservados. Los nombres de las emisoras pertenecen a sus radiodifusores.</translation>
    </message>
    <message>
        <source>Quarvel is built on free libraries, each under its own licence:</source>
        <translation>Quarvel se basa en bibliotecas libres, cada una con su propia licencia:</translation>
    </message>
    <message>
        <source>Qt 6: GNU LGPL version 3
FFmpeg: GNU LGPL 2.1 or later (GNU GPL 2 or later as Debian builds it)
SQLCipher: BSD-style licence of Zetetic LLC
libarchive: BSD 2-clause licence
PulseAudio client library: GNU LGPL 2.1 or later</source>
        <translation>Qt 6: GNU LGPL versión 3
FFmpeg: GNU LGPL 2.1 o posterior (GNU GPL 2 o posterior tal como lo compila Debian)
SQLCipher: licencia de tipo BSD de Zetetic LLC
libarchive: licencia BSD de 2 cláusulas
Biblioteca cliente de PulseAudio: GNU LGPL 2.1 o posterior</translation>
    </message>
    <message>
        <source>Alarm</source>
        <translation>Alarma</translation>
    </message>
    <message>
        <source>Wake me up with the radio</source>
        <translation>Despertarme con la radio</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Hora</translation>
    </message>
    <message>
        <source>Days</source>
        <translation>Días</translation>
    </message>
    <message>
        <source>Once</source>
        <translation>Una vez</translation>
    </message>
    <message>
        <source>Every day</source>
        <translation>Todos los días</translation>
    </message>
    <message>
        <source>Chosen days</source>
        <translation>Días elegidos</translation>
    </message>
    <message>
        <source>Station</source>
        <translation>Emisora</translation>
    </message>
    <message>
        <source>Fade in</source>
        <translation>Subir volumen</translation>
    </message>
    <message>
        <source>Stop after</source>
        <translation>Detener tras</translation>
    </message>
    <message>
        <source>Never</source>
        <translation>Nunca</translation>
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
        <translation>Probar</translation>
    </message>
    <message>
        <source>Keep the computer awake while playing</source>
        <translation>Mantener el equipo activo durante la reproducción</translation>
    </message>
    <message>
        <source>Stop after how many minutes (1-720)?</source>
        <translation>¿Detener tras cuántos minutos (1-720)?</translation>
    </message>
    <message>
        <source>Failed to Register Application - Quarvel DB Update</source>
        <translation>No se pudo registrar la aplicación - Actualización de la base de Quarvel</translation>
    </message>
    <message>
        <source>Quarvel Database Update</source>
        <translation>Actualización de la base de Quarvel</translation>
    </message>
    <message>
        <source>Start Update</source>
        <translation>Actualizar</translation>
    </message>
    <message>
        <source>Cancel Update</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Close Updates</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Status:</source>
        <translation>Estado:</translation>
    </message>
    <message>
        <source>Idling</source>
        <translation>En espera</translation>
    </message>
    <message>
        <source>You have selected to update the station database for Quarvel.
The update will connect to our server, check for any newer versions and if found, it will be updated to your computer.</source>
        <translation>Ha elegido actualizar la base de datos de emisoras de Quarvel.
La actualización se conectará a nuestro servidor, buscará una versión más reciente y, si la hay, la instalará en su equipo.</translation>
    </message>
    <message>
        <source>The update will close off Quarvel when updating the database. But it will restart it once the update is done.
If you wish to proceed with the update, click on Start Update.
Otherwise click on Cancel Update to return to Quarvel.</source>
        <translation>La actualización cerrará Quarvel mientras actualiza la base de datos y lo volverá a abrir al terminar.
Para continuar, haga clic en «Actualizar».
Si no, haga clic en «Cancelar» para volver a Quarvel.</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Listo</translation>
    </message>
    <message>
        <source>Starting Update Sequence</source>
        <translation>Iniciando la actualización</translation>
    </message>
    <message>
        <source>Checking for Updates</source>
        <translation>Buscando actualizaciones</translation>
    </message>
    <message>
        <source>Connection error, Trying to Check for Updates again</source>
        <translation>Error de conexión, buscando actualizaciones de nuevo</translation>
    </message>
    <message>
        <source>Proxy error, Trying to Check for Updates again</source>
        <translation>Error del proxy, buscando actualizaciones de nuevo</translation>
    </message>
    <message>
        <source>Updates Available, Starting Download Sequence</source>
        <translation>Actualización disponible, iniciando la descarga</translation>
    </message>
    <message>
        <source>Initializing Database Download</source>
        <translation>Preparando la descarga de la base de datos</translation>
    </message>
    <message>
        <source>Downloading Database</source>
        <translation>Descargando la base de datos</translation>
    </message>
    <message>
        <source>Connection error, Trying to Download Database again</source>
        <translation>Error de conexión, descargando la base de datos de nuevo</translation>
    </message>
    <message>
        <source>Proxy error, Trying to Download Database again</source>
        <translation>Error del proxy, descargando la base de datos de nuevo</translation>
    </message>
    <message>
        <source>Database Download Completed, Starting Merge Sequence</source>
        <translation>Base de datos descargada, iniciando la combinación</translation>
    </message>
    <message>
        <source>Database is Already Latest, No Updates Required!</source>
        <translation>La base de datos ya está al día, no hace falta actualizar.</translation>
    </message>
    <message>
        <source>Database Update Completed. You may now start Quarvel</source>
        <translation>Base de datos actualizada. Ya puede iniciar Quarvel</translation>
    </message>
    <message>
        <source>Please Check your Connection or Try Again Later.</source>
        <translation>Compruebe su conexión o inténtelo más tarde.</translation>
    </message>
    <message>
        <source>If Quarvel is opened, Please Close it Manually.</source>
        <translation>Si Quarvel está abierto, ciérrelo usted mismo.</translation>
    </message>
    <message>
        <source>ERROR: Unable to Check for Updates. Please Check your Connection or Try Again Later.</source>
        <translation>ERROR: no se pudo buscar actualizaciones. Compruebe su conexión o inténtelo más tarde.</translation>
    </message>
    <message>
        <source>ERROR: Unable to Download Database. Please Check your Connection or Try Again Later.</source>
        <translation>ERROR: no se pudo descargar la base de datos. Compruebe su conexión o inténtelo más tarde.</translation>
    </message>
    <message>
        <source>ERROR: Unable to Extract Database. Please Try Again.</source>
        <translation>ERROR: no se pudo extraer la base de datos. Inténtelo de nuevo.</translation>
    </message>
    <message>
        <source>ERROR: Unable to Merge the Database. If Quarvel is opened, Please Close it Manually.</source>
        <translation>ERROR: no se pudo combinar la base de datos. Si Quarvel está abierto, ciérrelo usted mismo.</translation>
    </message>
    <message>
        <source>ERROR: Unable to Copy the new Database. If Quarvel is opened, Please Close it Manually.</source>
        <translation>ERROR: no se pudo copiar la nueva base de datos. Si Quarvel está abierto, ciérrelo usted mismo.</translation>
    </message>
    <message>
        <source>ERROR: Quarvel is still using the station database. Close it, then click Start Update again.</source>
        <translation>ERROR: Quarvel sigue usando la base de datos de emisoras. Ciérrelo y vuelva a hacer clic en «Actualizar».</translation>
    </message>
    <message>
        <source>Database update is still in progress.
If you quit now, the database will not be updated

Do you want to Quit?</source>
        <translation>La actualización de la base de datos sigue en curso.
Si sale ahora, la base de datos no se actualizará.

¿Desea salir?</translation>
    </message>
    <message>
        <source>A radio station is playing</source>
        <translation>Se está reproduciendo una emisora de radio</translation>
    </message>
    <message>
        <source>no answer in time</source>
        <translation>sin respuesta a tiempo</translation>
    </message>
    <message>
        <source>the answer is larger than %1 bytes</source>
        <translation>la respuesta ocupa más de %1 bytes</translation>
    </message>
    <message>
        <source>OK</source>
        <comment>the station&apos;s last check</comment>
        <translation>Correcto</translation>
    </message>
    <message>
        <source>Show Quarvel</source>
        <translation>Mostrar Quarvel</translation>
    </message>
    <message>
        <source>Quarvel keeps playing</source>
        <translation>Quarvel sigue sonando</translation>
    </message>
    <message>
        <source>Quarvel is still running in the tray. Click its icon to show the window; choose Exit in the icon&apos;s menu to end it.</source>
        <translation>Quarvel sigue funcionando en la bandeja del sistema. Haga clic en su icono para mostrar la ventana; elija «Salir» en el menú del icono para cerrarlo.</translation>
    </message>
    <message>
        <source>Waiting for the sound server...</source>
        <translation>Esperando al servidor de sonido...</translation>
    </message>
    <message>
        <source>The station database %1 cannot be read: it is damaged or is not a Quarvel database (%2).

To get back the station catalogue delivered with Quarvel, quit Quarvel and move this file away or delete it: the next start puts the delivered catalogue in its place. Stations you added yourself are only in this file.</source>
        <translation>No se puede leer la base de datos de emisoras %1: está dañada o no es una base de datos de Quarvel (%2).

Para recuperar el catálogo de emisoras que viene con Quarvel, cierre Quarvel y mueva o borre este archivo: al siguiente inicio, el catálogo original ocupará su lugar. Las emisoras que añadió usted mismo solo están en este archivo.</translation>
    </message>
    <message>
        <source>shorter than any database</source>
        <translation>más corto que cualquier base de datos</translation>
    </message>
    <message>
        <source>The station&apos;s secure certificate is not signed by an authority this system trusts</source>
        <translation>El certificado de seguridad de la emisora no está firmado por ninguna autoridad en la que confíe este sistema</translation>
    </message>
    <message>
        <source>The station&apos;s secure certificate was issued for another address</source>
        <translation>El certificado de seguridad de la emisora se emitió para otra dirección</translation>
    </message>
    <message>
        <source>Quarvel cannot write to its data folder %1.
Stations play, but changes to stations and the playlist will not be kept.</source>
        <translation>Quarvel no puede escribir en su carpeta de datos %1.
Las emisoras se reproducen, pero los cambios en las emisoras y en la lista de reproducción no se guardarán.</translation>
    </message>
    <message>
        <source>Quarvel could not save its settings to %1 (a full disk or a read-only folder?).
Changes to settings will not be kept.</source>
        <translation>Quarvel no pudo guardar su configuración en %1 (¿disco lleno o carpeta de solo lectura?).
Los cambios en la configuración no se guardarán.</translation>
    </message>
    <message>
        <source>The settings file %1 is %2 MB, far larger than any settings Quarvel writes: it was put aside as %3 and Quarvel starts with its default settings.</source>
        <translation>El archivo de configuración %1 ocupa %2 MB, mucho más que cualquier configuración que escriba Quarvel: se ha apartado como %3 y Quarvel se inicia con la configuración predeterminada.</translation>
    </message>
</context>
</TS>
