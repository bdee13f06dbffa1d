<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>MainWindow</name>
    <message>
        <source>Отправка:</source>
        <translation>Sending:</translation>
    </message>
    <message>
        <source>Ручная</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>При выборе</source>
        <translation>On click</translation>
    </message>
    <message>
        <source>После ответа</source>
        <translation>After reply</translation>
    </message>
    <message>
        <source>Период, мс:</source>
        <translation>Period, ms:</translation>
    </message>
    <message>
        <source>Отправить при соединении</source>
        <translation>Send when connected</translation>
    </message>
    <message>
        <source>Циклическая отправка из файла</source>
        <translation>Send the file in a loop</translation>
    </message>
    <message>
        <source>Редактор</source>
        <translation>Editor</translation>
    </message>
    <message>
        <source>Назад</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>Очистить</source>
        <translation>Clear list</translation>
    </message>
    <message>
        <source>Сохранить</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Отправленные</source>
        <translation>Sent commands</translation>
    </message>
    <message>
        <source>Из файла</source>
        <translation>From file</translation>
    </message>
    <message>
        <source>Отправить из файла</source>
        <translation>Send from file</translation>
    </message>
    <message>
        <source>Имя команды</source>
        <translation>Command name</translation>
    </message>
    <message>
        <source>Командная строка</source>
        <translation>Command line</translation>
    </message>
    <message>
        <source>Отправить</source>
        <translation>Send</translation>
    </message>
    <message>
        <source>Запись в файл не ведётся</source>
        <translation>The log is not being recorded to a file</translation>
    </message>
    <message>
        <source>Двойной клик по команде откроет окно редактирования справки</source>
        <translation>Double-click a macro&apos;s box to edit its name, command and help</translation>
    </message>
    <message>
        <source>Временнй интервал разделения пакетов, мс</source>
        <translation>Time in ms without data that ends a received packet</translation>
    </message>
    <message>
        <source>Фильтр сообщений</source>
        <translation>Show only the log lines that contain this text</translation>
    </message>
    <message>
        <source>Размер шрифта</source>
        <translation>Font size of the log</translation>
    </message>
    <message>
        <source>Очистить окно лога</source>
        <translation>Empty the log</translation>
    </message>
    <message>
        <source>Остановить/продолжить вывод лога</source>
        <translation>Freeze the log to read it, or let it run on</translation>
    </message>
    <message>
        <source>Цвет окна лога</source>
        <translation>Colours of the log and the command fields</translation>
    </message>
    <message>
        <source>Пример: &quot;command&quot;</source>
        <translation>Commands as text, for example &quot;command&quot;</translation>
    </message>
    <message>
        <source>Пример: &quot;00 01 02 03 0D 0E 12 13&quot;</source>
        <translation>Commands as hex byte pairs, for example &quot;00 01 02 03 0D 0E 12 13&quot;</translation>
    </message>
    <message>
        <source>Число отправленных пакетов</source>
        <translation>Commands sent</translation>
    </message>
    <message>
        <source>Число принятых пакетов</source>
        <translation>Packets received</translation>
    </message>
    <message>
        <source>Минимальное время между принятыми пакетами</source>
        <translation>Shortest time between received packets, ms</translation>
    </message>
    <message>
        <source>Максимальное время между принятыми пакетами</source>
        <translation>Longest time between received packets, ms</translation>
    </message>
    <message>
        <source>Обнулить статистику</source>
        <translation>Reset the counters</translation>
    </message>
    <message>
        <source>Примеры: $0D$0A, *[XOR_8(1..n)]$0D$0A. Список алгоритмов расчёта контрольной суммы появляется при нажатии &quot;Стрелка вниз&quot;. </source>
        <translation>Examples: $0D$0A, *[XOR_8 (1..n)]$0D$0A. Arrow down lists the checksum templates.</translation>
    </message>
    <message>
        <source>Можно дважды кликнуть мышкой</source>
        <translation>Double-click to show the list&apos;s name</translation>
    </message>
    <message>
        <source>Список откроется по двойному клику</source>
        <translation>Double-click to choose another list</translation>
    </message>
    <message>
        <source>Очистить весь список команд</source>
        <translation>Empty every macro of this list</translation>
    </message>
    <message>
        <source>Сохранить все изменения в файл</source>
        <translation>Save all lists to CmdConfig</translation>
    </message>
    <message>
        <source>Предыдущий список</source>
        <translation>Previous list</translation>
    </message>
    <message>
        <source>Следующий список</source>
        <translation>Next list</translation>
    </message>
    <message>
        <source>Лог записывается в файл %1</source>
        <translation>Recording the log to %1</translation>
    </message>
    <message>
        <source>Запись в файл лога приостановлена (%1)</source>
        <translation>Log recording paused (%1)</translation>
    </message>
    <message>
        <source>Команда ушла не целиком: отправлено %1 из %2 байт. Проверьте порт и кабель.</source>
        <translation>The command did not leave whole: %1 of %2 bytes sent. Check the port and the cable.</translation>
    </message>
    <message>
        <source>Команда отправляется: %1 из %2 байт</source>
        <translation>Sending the command: %1 of %2 bytes</translation>
    </message>
    <message>
        <source>Отправка остановлена: отправлено %1 из %2 байт.</source>
        <translation>Sending stopped: %1 of %2 bytes sent.</translation>
    </message>
    <message>
        <source>[команда прервана: отправлено %1 из %2 байт]</source>
        <translation>[command cut short: %1 of %2 bytes sent]</translation>
    </message>
    <message>
        <source>Пустая команда не отправляется</source>
        <translation>An empty command is not sent</translation>
    </message>
    <message>
        <source>На линию: %1 (байт: %2)</source>
        <translation>On the wire: %1 (%2 bytes)</translation>
    </message>
    <message>
        <source>Чётность, управление потоком, DTR и RTS... (Ctrl+Shift+P)</source>
        <translation>Parity, flow control, DTR and RTS... (Ctrl+Shift+P)</translation>
    </message>
    <message>
        <source>Записывать принятые байты в файл...</source>
        <translation>Record the received bytes to a file...</translation>
    </message>
    <message>
        <source>Остановить запись принятых байтов в файл</source>
        <translation>Stop recording the received bytes</translation>
    </message>
    <message>
        <source>Размер шрифта лога, от 2 до 100; его меняют стрелки слева</source>
        <translation>The log&apos;s font size, 2 to 100; the arrows to its left change it</translation>
    </message>
    <message>
        <source>Записывать лог в файл LOG_&lt;дата и время&gt;.txt в папке программы;
следующее нажатие приостанавливает и возобновляет запись</source>
        <translation>Record the log to LOG_&lt;date and time&gt;.txt in the program&apos;s folder;
the next click pauses and resumes the recording</translation>
    </message>
    <message>
        <source>О программе</source>
        <translation>About the program</translation>
    </message>
    <message>
        <source>Время на часах компьютера</source>
        <translation>The time by the computer&apos;s clock</translation>
    </message>
    <message>
        <source>Показывать в логе время с миллисекундами и направление:
&lt; принято, &gt; отправлено</source>
        <translation>Show the time with milliseconds and the direction in the log:
&lt; received, &gt; sent</translation>
    </message>
    <message>
        <source>Период отправки, мс</source>
        <translation>The sending period, ms</translation>
    </message>
    <message>
        <source>Байты, отправленные и принятые с запуска программы;
кнопка «0» их не обнуляет</source>
        <translation>Bytes sent and received since the program started;
the &quot;0&quot; button leaves them alone</translation>
    </message>
    <message>
        <source>Хвост справа добавляется к каждой отправляемой команде</source>
        <translation>The tail on the right is added to every command sent</translation>
    </message>
    <message>
        <source>История команд (то же, что стрелка вниз в командной строке)</source>
        <translation>The command history (as arrow down in the command line)</translation>
    </message>
    <message>
        <source>Шаблоны контрольных сумм (то же, что стрелка вниз в поле хвоста)</source>
        <translation>The checksum templates (as arrow down in the tail field)</translation>
    </message>
    <message>
        <source>Править названия или команды макросов этого списка</source>
        <translation>Edit the names or commands of this list&apos;s macros</translation>
    </message>
    <message>
        <source>Загрузить файл команд (до 500 строк) на место кнопок макросов
или вернуться от него к макросам</source>
        <translation>Load a command file (up to 500 lines) in place of the macro buttons,
or go back from it to the macros</translation>
    </message>
    <message>
        <source>Отправить следующую строку файла команд</source>
        <translation>Send the command file&apos;s next line</translation>
    </message>
    <message>
        <source>Кнопки макросов показывают названия</source>
        <translation>The macro buttons show names</translation>
    </message>
    <message>
        <source>Кнопки макросов показывают команды</source>
        <translation>The macro buttons show commands</translation>
    </message>
    <message>
        <source>Отправить командную строку с хвостом (то же, что Enter)</source>
        <translation>Send the command line with its tail (as Enter does)</translation>
    </message>
    <message>
        <source>Копировать</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Не отправится: символа «%1» нет в кодировке %2</source>
        <translation>Will not be sent: %2 has no “%1”</translation>
    </message>
    <message>
        <source>Порт %1 пропал в %2.</source>
        <translation>Port %1 was lost at %2.</translation>
    </message>
    <message>
        <source>Порт %1 снова на связи с %2 (его не было %3 с).</source>
        <translation>Port %1 is back since %2 (away for %3 s).</translation>
    </message>
    <message>
        <source>%1 нет на связи</source>
        <translation>%1 is lost</translation>
    </message>
    <message>
        <source>График... (Ctrl+Shift+G)</source>
        <translation>Plot... (Ctrl+Shift+G)</translation>
    </message>
</context>
<context>
    <name>HelpPanel</name>
    <message>
        <source>Краткая справка по каждой команде
   
   Здесь будет отображаться описание команд.
   Редактируемая  справка  отображается при
   наведении  указателя  мышки  на кнопку с
   соответствующей командой.
   
   Для редактирования справки нужно открыть
   редактор  и  дважды  кликнуть  мышкой по
   соответствующей   команде    в    режиме
   редактирования. 
   </source>
        <translation>Help on the controls and macros

   This panel tells what the control or
   macro under the mouse does. Point at a
   macro&apos;s button to read the help lines
   written for it.

   To write a macro&apos;s help, click &quot;Editor&quot;
   and double-click the macro&apos;s box: the
   macro editor opens with its name, its
   command and twelve lines of help.
</translation>
    </message>
    <message>
        <source>Создание соединения
   
   
   
   
   
   
   
   
   
   
   </source>
        <translation>Connecting to the port

   &quot;Connect&quot; opens the port chosen in the
   box beside it at the baud rate, data
   and stop bits shown; parity and flow
   control are set with Ctrl+Shift+P (none
   by default). The box turns green;
   &quot;Disconnect&quot; closes the port again.

   A port that is not listed (socat,
   velmora-sim) is typed in by its path.
</translation>
    </message>
    <message>
        <source>Сканирование доступных COM-портов
   
   Алгоритм берёт список доступных портов из
   реестра Windows.  Если программа запущена
   от имени пользователя, то Windos может не
   дать  список  портов, в этом случае нужно
   выбрать нужный порт из выпадающего списка
   вручную.
   Используемая   библиотека    поддерживает
   работу   только  с  портами   COM1..COM9,
   поэтому   при    необходимости    следует
   переназначить имя в настройках COM-порта.</source>
        <translation>Looking for serial ports

   &quot;ReScan&quot; lists the serial ports anew:
   USB adapters (ttyUSB, ttyACM) and the
   on-board UARTs (ttyS) that are present.
   Hover an entry for its full path and the
   adapter&apos;s maker, product and serial
   number. When none is found, the box
   offers COM1..COM9 (/dev/ttyS0..ttyS8).
   A port that is not listed can be typed
   into the box by its path.
</translation>
    </message>
    <message>
        <source>Автосоединение с COM-портом
   
   Данная  опция  актуальна  для эмуляторов
   COM-порта, когда возможно временное про-
   падание порта в системе:  перезапуск  МК
   или переподключение переходника USB-COM
   
   
   
   
   
   </source>
        <translation>Connecting again by itself

   While connected, the port is checked
   once a second; a lost port (a device
   restarting, a USB adapter pulled out)
   turns the box red. With &quot;AutoConnect&quot;
   ticked the box turns yellow instead,
   and the port is opened again as soon
   as it is back, even under a new name.


</translation>
    </message>
    <message>
        <source>Время накопления принимаемых данных
   
   При получении длинных сообщений возможна
   фрагментация принимаемых пакетов и вывод
   данных частями в разных строках лога.
   Для  исключения  данной   ситуации  есть
   возможность  задать  максималльное время
   накопления данных в приёмном буфере.
   Данная настройка  актуальна при работе с
   бинарными данными, когда нет явных приз-
   наков разделения пакетов
   </source>
        <translation>Time that ends a received packet

   Bytes that come in close together make
   one line of the log. A line ends once no
   byte has come for longer than this many
   milliseconds, or after 1500 bytes, so a
   long answer that arrives in pieces stays
   on one line.
   Raise it for binary data that has no
   line ends of its own; the arrows beside
   it change it step by step.
</translation>
    </message>
    <message>
        <source>Фильрация сообщений лога
   
   Здесь задаётся набор символов,по которым
   фильруются  выводимые  сообщения в логе.
   Если  окно   пустое,  то  выводятся  все
   данные,  отправляемые  и  получаемые  по
   COM-порту.
   Данную  возможность  удобно использовать
   для захвата нужных данных в т.ч. и в би-
   нарном режиме.
   
   </source>
        <translation>Filtering the log

   Only the log lines that contain the text
   typed here are shown, sent and received
   alike, in text and in HEX mode.
   With the field empty every line sent or
   received is shown.
   Use it to pick the data you need out of
   a busy line, binary data included.


</translation>
    </message>
    <message>
        <source>Отправка команд вручную
   
   Команда будет  отправляться  по  нажатию
   Enter или кнопки &quot;Отправить&quot;
   
   
   
   
   
   
   
   </source>
        <translation>Sending by hand

   A command is sent when you press Enter
   or click &quot;Send&quot;.







</translation>
    </message>
    <message>
        <source>Отправка команд при выборе
   
   Команда будет  отправляться  по  нажатию
   соответствующей  кнопки  с  макросом или
   при  выборе команды в списке прочитанных
   из файла.
   
   
   
   
   
   </source>
        <translation>Sending on click

   A command is sent as soon as you click
   its macro button, or a line of the
   command file loaded with &quot;From file&quot;.






</translation>
    </message>
    <message>
        <source>Отправка команды после ответа
   
   Содержимое консольной строки будет  отп-
   равляться  сразу   же   после  получения
   ответа ответа на предыдущую команду  или
   после получения каких-либо данных.
   
   При отправке команд из файла после ответа
   на  предыдущую  команду  будет отправлена
   следующая по списку команда.
   
   </source>
        <translation>Sending after each answer

   The command line is sent again as soon
   as an answer to the previous command,
   or any other data, has come in.

   With a command file loaded, each answer
   sends the file&apos;s next line.



</translation>
    </message>
    <message>
        <source>Периодическая отправка команд
   
   Содержимое   консольной   строки   будет
   отправляться с указанной периодичностью.
   
   
   
   
   
   
   
   </source>
        <translation>Sending periodically

   The command line, or the next line of a
   loaded command file, is sent once every
   period: more than the number of
   milliseconds in the field apart.





</translation>
    </message>
    <message>
        <source>Отправка команд после соединения
   
   Если выбрана данная опция,  то  отправка
   команд  начнётся  сразу  после  создания
   соединения. Алгоритм отправки зависит от
   выбранного режима: возможна отправка как
   одной команды  в ручном  режиме,  так  и
   последовательности команд из файла, если
   открыт файл с командами  и выбран  режим
   &quot;После ответа&quot; или &quot;Период, мс&quot;
   
   </source>
        <translation>Sending once connected

   With this ticked, sending starts as soon
   as the port is connected, and two
   seconds after it was connected again by
   itself. What is sent follows the mode:
   the command line once in &quot;Manual&quot;, or
   the lines of a loaded command file in
   &quot;After reply&quot; or &quot;Period, ms&quot;.


</translation>
    </message>
    <message>
        <source>Консольная строка
   
   Набор отправляемых данных формируется из
   содержимого   данной   и  дополнительной
   строки.
   ENTER - отправка команды;
   ESC - очистка строки;
   &quot;Стрелка вниз&quot; - показать ранее  отправ-
   ленные команды.
   Также содержимое строки меняется при на-
   жатии  кнопки  соответствующего  макроса
   во всех режимах, кроме &quot;При выборе&quot;</source>
        <translation>Command line

   What is sent: this line, then the tail
   in the field on its right.
   Enter - send the command;
   Esc - empty the line;
   Arrow down - the last 50 commands sent.
   A macro&apos;s button puts its command here
   in every mode but &quot;On click&quot;.
   Hover the line to see the bytes that
   the next send puts on the wire.
</translation>
    </message>
    <message>
        <source>Хвост пакета
   
   Содержимое добавляется ко всем командам,
   отправляемым в порт.
   $XX - добавить HEX-число в ASCII-режиме,
   например: $0D$0A - добавлять \r\n.
   В бинарном  режиме  можно записывать без
   символа &quot;$&quot;,но между числами должен быть
   пробел.
   Также можно добавлять в  хвост сообщения
   шаблон,  содержащий  контрольную  сумму,
   например: &quot;*[XOR_8(1..n)]$0D$0A&quot;</source>
        <translation>Tail of every command

   Added to every command sent.
   $XX adds a byte by its hex digits in
   text mode: $0D$0A adds \r\n (CR LF).
   In HEX mode write byte pairs without
   &quot;$&quot;, with a blank between them.
   A checksum template adds the command&apos;s
   checksum: &quot;*[XOR_8 (1..n)]$0D$0A&quot; (mind
   the blank before the parenthesis).
   Arrow down lists the templates.
</translation>
    </message>
    <message>
        <source>Циклическая отправка
   
  Команды из файла отправляются  циклически,
  т.е. после достижения конца файла отправка
  команд начинается заново, начиная с первой
  команды.
  
  
  
  
  
  </source>
        <translation>Sending a file in a loop

   The command file&apos;s lines are sent over
   and over: after the last line, sending
   starts again with the first.






</translation>
    </message>
</context>
<context>
    <name>MacroEditor</name>
    <message>
        <source>Имя команды</source>
        <translation>Macro name</translation>
    </message>
    <message>
        <source>Командная строка</source>
        <translation>Command</translation>
    </message>
    <message>
        <source>Описание команды</source>
        <translation>Help lines</translation>
    </message>
    <message>
        <source>Редактор макроса</source>
        <translation>Macro editor</translation>
    </message>
</context>
<context>
    <name>AboutWindow</name>
    <message>
        <source>Терминал для работы с COM-портом</source>
        <translation>A terminal for serial ports</translation>
    </message>
    <message>
        <source>Поддержать проект</source>
        <translation>Support the project</translation>
    </message>
    <message>
        <source>Спасибо за помощь!</source>
        <translation>Thanks for your help!</translation>
    </message>
</context>
<context>
    <name>OpenPortErrorWindow</name>
    <message>
        <source>ОТКРОЙ ПОРТ !</source>
        <translation>OPEN THE PORT!</translation>
    </message>
</context>
<context>
    <name>LineSettingsWindow</name>
    <message>
        <source>Линия порта (Ctrl+Shift+P)</source>
        <translation>Port line (Ctrl+Shift+P)</translation>
    </message>
    <message>
        <source>Чётность:</source>
        <translation>Parity:</translation>
    </message>
    <message>
        <source>Управление потоком:</source>
        <translation>Flow control:</translation>
    </message>
    <message>
        <source>нет (N)</source>
        <translation>none (N)</translation>
    </message>
    <message>
        <source>нечёт (O)</source>
        <translation>odd (O)</translation>
    </message>
    <message>
        <source>чёт (E)</source>
        <translation>even (E)</translation>
    </message>
    <message>
        <source>маркер, всегда 1 (M)</source>
        <translation>mark, always 1 (M)</translation>
    </message>
    <message>
        <source>пробел, всегда 0 (S)</source>
        <translation>space, always 0 (S)</translation>
    </message>
    <message>
        <source>нет</source>
        <translation>none</translation>
    </message>
    <message>
        <source>RTS/CTS (аппаратное)</source>
        <translation>RTS/CTS (hardware)</translation>
    </message>
    <message>
        <source>XON/XOFF (программное)</source>
        <translation>XON/XOFF (software)</translation>
    </message>
    <message>
        <source>неактивна</source>
        <translation>inactive</translation>
    </message>
    <message>
        <source>активна</source>
        <translation>active</translation>
    </message>
    <message>
        <source>импульс по кнопке</source>
        <translation>pulsed by the button</translation>
    </message>
    <message>
        <source>Импульс 100 мс</source>
        <translation>Pulse 100 ms</translation>
    </message>
    <message>
        <source>Послать Break, 250 мс</source>
        <translation>Send a break, 250 ms</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Кодировка текста:</source>
        <translation>Text encoding:</translation>
    </message>
    <message>
        <source>Чётность и управление потоком действуют со следующего подключения;
DTR, RTS, Break и кодировка — сразу. При RTS/CTS линией RTS
управляет драйвер порта.</source>
        <translation>Parity and flow control take effect at the next connect; DTR, RTS,
the break and the encoding at once. With RTS/CTS the port&apos;s driver
drives RTS.</translation>
    </message>
    <message>
        <source>Как отправляются символы команд, макросов, хвоста и файлов команд.
Принятый текст в UTF-8 показывается как UTF-8 при любой кодировке.</source>
        <translation>How the characters of commands, macros, the tail and command files are sent.
Received UTF-8 text shows as UTF-8 whatever the encoding.</translation>
    </message>
</context>
<context>
    <name>PlotWindow</name>
    <message>
        <source>Velmora: график</source>
        <translation>Velmora: plot</translation>
    </message>
    <message>
        <source>Пауза</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Очистить</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Ось X:</source>
        <translation>X axis:</translation>
    </message>
    <message>
        <source>время прихода, с</source>
        <translation>arrival time, s</translation>
    </message>
    <message>
        <source>номер строки</source>
        <translation>line number</translation>
    </message>
    <message>
        <source>Показать:</source>
        <translation>Show:</translation>
    </message>
    <message>
        <source>последние</source>
        <translation>the last</translation>
    </message>
    <message>
        <source> с</source>
        <translation> s</translation>
    </message>
    <message>
        <source> строк</source>
        <translation> lines</translation>
    </message>
    <message>
        <source>всё</source>
        <translation>everything</translation>
    </message>
    <message>
        <source>Y от</source>
        <translation>Y from</translation>
    </message>
    <message>
        <source>до</source>
        <translation>to</translation>
    </message>
    <message>
        <source>Префикс:</source>
        <translation>Prefix:</translation>
    </message>
    <message>
        <source>Только строки, которые начинаются с этого текста (например T:); пусто - все строки</source>
        <translation>Only the lines that begin with this text (T:, for example); empty: every line</translation>
    </message>
    <message>
        <source>Хранить строк:</source>
        <translation>Keep lines:</translation>
    </message>
    <message>
        <source>Сколько последних строк хранит график; более старые вытесняются (и это видно в строке состояния)</source>
        <translation>How many of the latest lines the plot keeps; older ones give way (the status line says how many)</translation>
    </message>
    <message>
        <source>CSV... (Ctrl+S)</source>
        <translation>CSV... (Ctrl+S)</translation>
    </message>
    <message>
        <source>PNG... (Ctrl+Shift+S)</source>
        <translation>PNG... (Ctrl+Shift+S)</translation>
    </message>
    <message>
        <source>Сохранить данные графика (CSV)</source>
        <translation>Save the plot's data (CSV)</translation>
    </message>
    <message>
        <source>Сохранить изображение графика (PNG)</source>
        <translation>Save the plot's picture (PNG)</translation>
    </message>
    <message>
        <source>Таблицы CSV (*.csv)</source>
        <translation>CSV tables (*.csv)</translation>
    </message>
    <message>
        <source>Изображения PNG (*.png)</source>
        <translation>PNG images (*.png)</translation>
    </message>
    <message>
        <source>Не удалось сохранить файл %1:
%2</source>
        <translation>Could not save the file %1:
%2</translation>
    </message>
    <message>
        <source>Цвет ряда %1...</source>
        <translation>Colour of %1...</translation>
    </message>
    <message>
        <source>Показывать ряд %1</source>
        <translation>Show %1</translation>
    </message>
    <message>
        <source>Щелчок по имени ряда скрывает или показывает его, правая кнопка - цвет</source>
        <translation>A click on a series' name hides or shows it; the right button picks its colour</translation>
    </message>
    <message>
        <source>Колесо мыши - масштаб по X (с Ctrl - по Y), перетаскивание - сдвиг; и то и другое ставит график на паузу. Двойной щелчок - снова весь вид</source>
        <translation>Mouse wheel: zoom along X (with Ctrl along Y); drag: move. Either pauses the plot. Double click: the whole view again</translation>
    </message>
    <message>
        <source>Ждём строк с числами из порта (режим ASCII): например «t=1.5 v=3.30» или «1.5, 3.30»</source>
        <translation>Waiting for lines with numbers from the port (ASCII mode): such as “t=1.5 v=3.30” or “1.5, 3.30”</translation>
    </message>
    <message>
        <source>строк/с: %1 · пропущено строк: %2 · отсчётов: %3</source>
        <translation>lines/s: %1 · lines skipped: %2 · samples: %3</translation>
    </message>
    <message>
        <source> · значений сверх 64 рядов: %1</source>
        <translation> · values beyond 64 series: %1</translation>
    </message>
    <message>
        <source> · повторов ряда в строке: %1</source>
        <translation> · series repeated in a line: %1</translation>
    </message>
    <message>
        <source> · вытеснено старых строк: %1</source>
        <translation> · old lines given way: %1</translation>
    </message>
    <message>
        <source> · длинных строк обрезано: %1</source>
        <translation> · long lines cut: %1</translation>
    </message>
    <message>
        <source> · пауза: приём продолжается</source>
        <translation> · paused: reception goes on</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>Выбери порт!</source>
        <translation>Choose a port!</translation>
    </message>
    <message>
        <source>Что-то не открывается порт. Программа может работать только с COM1..COM9.</source>
        <translation>The port could not be opened: check its name and the cable, and that no other program holds it.</translation>
    </message>
    <message>
        <source>Нет прав на порт: им могут пользоваться только участники группы %1. Выполните sudo usermod -aG %1 $USER, затем выйдите из системы и войдите снова.</source>
        <translation>No permission for the port: only members of the group %1 may use it. Run sudo usermod -aG %1 $USER, then log out and in again.</translation>
    </message>
    <message>
        <source>Порт занят другой программой: закройте её и подключитесь снова.</source>
        <translation>Another program holds the port: close it and connect again.</translation>
    </message>
    <message>
        <source>Такого устройства нет: проверьте кабель (подключён ли адаптер) и имя порта.</source>
        <translation>There is no such device: check the cable (is the adapter plugged in?) and the port&apos;s name.</translation>
    </message>
    <message>
        <source>Это не последовательный порт: проверьте имя порта.</source>
        <translation>This is not a serial port: check the port&apos;s name.</translation>
    </message>
    <message>
        <source>Порт не принимает выбранные настройки: выберите другую скорость, число бит данных или стоп-бит, другую чётность или управление потоком (Ctrl+Shift+P).</source>
        <translation>The port does not take these settings: choose another baud rate, number of data bits or stop bits, another parity or flow control (Ctrl+Shift+P).</translation>
    </message>
    <message>
        <source>Порт не открыт: подключитесь, чтобы подать импульс или Break.</source>
        <translation>The port is not open: connect to send a pulse or a break.</translation>
    </message>
    <message>
        <source>Порт не дал переключить линию DTR: у этого устройства её нет (так у псевдотерминалов и некоторых адаптеров) или оно отключено.</source>
        <translation>The port would not switch DTR: this device has no such line (pseudo-terminals and some adapters have none), or it was unplugged.</translation>
    </message>
    <message>
        <source>Порт не дал переключить линию RTS: у этого устройства её нет (так у псевдотерминалов и некоторых адаптеров) или оно отключено.</source>
        <translation>The port would not switch RTS: this device has no such line (pseudo-terminals and some adapters have none), or it was unplugged.</translation>
    </message>
    <message>
        <source>Порт не послал Break: устройство не отвечает. Проверьте кабель и подключитесь снова.</source>
        <translation>The port did not send the break: the device does not answer. Check the cable and connect again.</translation>
    </message>
    <message>
        <source>Запустите программу от имени администратора или выберите порт вручную</source>
        <translation>No serial port was found. Plug the adapter in and click &quot;ReScan&quot;, or type the port&apos;s path (such as /dev/ttyUSB0) into the port box.</translation>
    </message>
    <message>
        <source>Все команды отправлены</source>
        <translation>All commands are sent.</translation>
    </message>
    <message>
        <source>Большой файл</source>
        <translation>The file is long: only its first 500 lines are loaded.</translation>
    </message>
    <message>
        <source>Проблема с файлом конфигурации, он будет перезаписан</source>
        <translation>The macro file CmdConfig is missing or damaged: it will be written anew with empty lists.</translation>
    </message>
    <message>
        <source>Сохранить изменения  макросов?</source>
        <translation>Save the changes to the macros?</translation>
    </message>
    <message>
        <source>Да</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Нет</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>&quot;%1&quot; занимает %2 байт, больше, чем программа туда когда-либо записывает, и считается повреждённым. Он сохраняется как &quot;%1.bak&quot;, прежде чем его место займёт новый файл.</source>
        <translation>&quot;%1&quot; holds %2 bytes, more than the program ever writes there, so it is taken for damaged. It is kept as &quot;%1.bak&quot; before a new file takes its place.</translation>
    </message>
    <message>
        <source>Недостаточно памяти: действие прервано. Закройте другие программы и повторите его.</source>
        <translation>Out of memory: the action was stopped. Close other programs and try it again.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; не является файлом (это канал, устройство или папка). Уберите его, и программа будет хранить своё состояние в новом файле.</source>
        <translation>&quot;%1&quot; is not a file (a pipe, a device or a folder). Move it away, and the program will keep its state in a new file.</translation>
    </message>
    <message>
        <source>Не удалось перейти в папку программы
%1
(%2).

Настройки и журналы будут храниться в папке
%3</source>
        <translation>Could not use the program&apos;s folder
%1
(%2).

Settings and logs will be kept in the folder
%3</translation>
    </message>
    <message>
        <source>домашняя папка неизвестна</source>
        <translation>no home folder is known</translation>
    </message>
    <message>
        <source>Макросы не сохранены в %1: %2</source>
        <translation>The macros were not saved to %1: %2</translation>
    </message>
    <message>
        <source>Несохранённые изменения макросов не записаны в %1: %2</source>
        <translation>The unsaved changes to the macros were not written to %1: %2</translation>
    </message>
    <message>
        <source>История команд не сохранена в %1: %2</source>
        <translation>The command history was not saved to %1: %2</translation>
    </message>
    <message>
        <source>Файл лога %1 не дописан: %2</source>
        <translation>The log file %1 was not finished: %2</translation>
    </message>
    <message>
        <source>Настройки не сохранены в %1: %2</source>
        <translation>The settings were not saved to %1: %2</translation>
    </message>
    <message>
        <source>Устраните причину (освободите место на диске, разрешите запись в папку, исправьте поле) и закройте окно снова. Если закрыть окно ещё раз, программа завершится, сохранив всё, что удастся.</source>
        <translation>Remove the cause (free some disk space, allow writing to the folder, correct the field) and close the window again. Closing it once more ends the program, saving all it can.</translation>
    </message>
    <message>
        <source>Несохранённые изменения макросов записаны в %1; чтобы вернуть их, переименуйте этот файл в CmdConfig, пока программа закрыта.</source>
        <translation>The unsaved changes to the macros were written to %1; to get them back, rename that file to CmdConfig while the program is not running.</translation>
    </message>
    <message>
        <source>Файл %1 изменила другая программа после того, как Velmora его прочитала. Тот файл сохранён как %2, а ваши списки макросов записаны в %1.</source>
        <translation>Another program changed %1 after Velmora read it. That file was kept as %2, and your macro lists were saved to %1.</translation>
    </message>
    <message>
        <source>Списки %1 вы в этот раз не открывали, а прочитать их из прежнего файла было уже нельзя: они записаны пустыми (их версии из другого файла остались в нём).</source>
        <translation>Lists %1 were not opened this time and could no longer be read from the earlier file: they were saved empty (the other file keeps its own versions of them).</translation>
    </message>
    <message>
        <source>Списки %1 не прочитаны из файла %2 (ошибка чтения) и записаны пустыми; прежний файл сохранён как %2.bak.</source>
        <translation>Lists %1 could not be read from %2 (a read error) and were saved empty; the earlier file was kept as %2.bak.</translation>
    </message>
    <message>
        <source>Список макросов «%1» не прочитан: файл %2 изменила другая программа после того, как Velmora его прочитала. Список оставлен пустым; прежде чем записать макросы, программа сохранит тот файл под другим именем.</source>
        <translation>The macro list “%1” was not read: another program changed %2 after Velmora read it. The list is left empty; before it saves the macros, the program will keep that file under another name.</translation>
    </message>
    <message>
        <source>Список макросов «%1» не прочитан из файла %2: ошибка чтения. Список оставлен пустым; прежде чем записать макросы, программа сохранит этот файл как %2.bak.</source>
        <translation>The macro list “%1” could not be read from %2: a read error. The list is left empty; before it saves the macros, the program will keep this file as %2.bak.</translation>
    </message>
    <message>
        <source>Несохранённые изменения макросов из прошлого запуска лежат в файле %1. Чтобы вернуть их, закройте программу и переименуйте этот файл в CmdConfig.</source>
        <translation>Unsaved changes to the macros from an earlier run are in %1. To get them back, close the program and rename that file to CmdConfig.</translation>
    </message>
    <message>
        <source>Файл %1 изменила другая программа после того, как Velmora его прочитала. Тот файл сохранён как %2, а в %1 записано то, что хранит это окно.</source>
        <translation>Another program changed %1 after Velmora read it. That file was kept as %2, and this window&apos;s own was saved to %1.</translation>
    </message>
    <message>
        <source>Не удалось начать запись принятых байтов в файл %1: %2</source>
        <translation>Recording the received bytes to %1 could not start: %2</translation>
    </message>
    <message>
        <source>Запись принятых байтов в файл %1 остановлена: %2. Записанное до этого осталось в файле.</source>
        <translation>Recording the received bytes to %1 has stopped: %2. What was recorded before stays in the file.</translation>
    </message>
    <message>
        <source>Принятые байты не дописаны в %1: %2</source>
        <translation>The received bytes were not all written to %1: %2</translation>
    </message>
    <message>
        <source>Символ «%1» нельзя отправить в кодировке Windows-1251. Выберите кодировку UTF-8 в окне «Линия порта» (Ctrl+Shift+P) или уберите этот символ из команды.</source>
        <translation>The character “%1” cannot be sent in Windows-1251. Choose the UTF-8 encoding in the “Port line” window (Ctrl+Shift+P), or remove the character from the command.</translation>
    </message>
    <message>
        <source>В команде есть байт «%1», который не является символом UTF-8. Уберите его из команды или выберите кодировку Windows-1251 в окне «Линия порта» (Ctrl+Shift+P).</source>
        <translation>The command holds the byte “%1”, which is no UTF-8 character. Remove it from the command, or choose the Windows-1251 encoding in the “Port line” window (Ctrl+Shift+P).</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>velmora: не удалось записать ответ</source>
        <translation>velmora: cannot write the answer</translation>
    </message>
    <message>
        <source>velmora: дисплей не найден (не задан ни DISPLAY, ни WAYLAND_DISPLAY).
Запустите программу в сеансе рабочего стола или на виртуальном дисплее:
  xvfb-run -a %1
</source>
        <translation>velmora: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set).
Run it in a desktop session, or under a virtual display:
  xvfb-run -a %1
</translation>
    </message>
    <message>
        <source>Использование: velmora [ПАРАМЕТР...] [ПОРТ]
Терминал для одного последовательного порта: выберите в окне порт и параметры
линии, подключитесь, отправляйте команды текстом или шестнадцатеричными
байтами, смотрите ответы. Настройки (CfgTerminal), макросы (CmdConfig), историю
команд (OldCmd) и журналы (LOG_*.txt) программа хранит в текущем каталоге.
Язык следует локали (LANGUAGE, LC_ALL, LC_MESSAGES, LANG): русский для ru_*
и C, английский для остальных (LANGUAGE=en velmora).

Параметры линии действуют так, будто их выбрали в окне при запуске:
  --port ПУТЬ        порт (/dev/ttyUSB0); так же понимается ПОРТ без параметра
  --baud N           скорость, бод (любая, которую примет адаптер)
  --data-bits N      биты данных: 5, 6, 7 или 8
  --stop-bits N      стоповые биты: 1, 1.5 или 2
  --parity P         чётность: none, odd, even, mark или space
  --flow F           управление потоком: none, rts-cts или xon-xoff
  --encoding E       кодировка отправляемого текста: windows-1251 или utf-8
  --capture ФАЙЛ     записывать в ФАЙЛ каждый принятый байт как есть
  --connect          подключиться к порту, как только откроется окно

  -h, --help         вывести этот текст и выйти
  --version          вывести версию и выйти
  --from-menu        хранить файлы в $XDG_DATA_HOME/velmora
                     (~/.local/share/velmora; так запускает пункт меню)

Пример: velmora --port /dev/ttyUSB0 --baud 115200 --connect
Неизвестный параметр или неверное значение завершают программу с кодом 2.
См. velmora(1).
</source>
        <translation>Usage: velmora [OPTION...] [PORT]
A terminal for one serial port: pick the port and its line settings in the
window, connect, send commands as text or hexadecimal bytes, watch the answers.
Its settings (CfgTerminal), macros (CmdConfig), command history (OldCmd) and
log files (LOG_*.txt) are kept in the current directory.
The language follows the locale (LANGUAGE, LC_ALL, LC_MESSAGES, LANG): Russian
for ru_* and C, English for the others (LC_MESSAGES=ru_RU.UTF-8 for Russian).

The line&apos;s options act as if chosen in the window at start-up:
  --port PATH        the port (/dev/ttyUSB0), also given as PORT alone
  --baud N           the baud rate (any the adapter takes); --speed N alike
  --data-bits N      data bits: 5, 6, 7 or 8
  --stop-bits N      stop bits: 1, 1.5 or 2
  --parity P         parity: none, odd, even, mark or space
  --flow F           flow control: none, rts-cts or xon-xoff
  --encoding E       how the text sent is encoded: windows-1251 or utf-8
  --capture FILE     record every received byte to FILE as it came
  --connect          connect to the port as soon as the window is up

  -h, --help         print this text and exit
  --version          print the version and exit
  --from-menu        keep the files in $XDG_DATA_HOME/velmora
                     (~/.local/share/velmora; as the desktop menu starts it)

Example: velmora --port /dev/ttyUSB0 --baud 115200 --connect
An unknown option or a wrong value ends the program with status 2.
See velmora(1).
</translation>
    </message>
    <message>
        <source>velmora: неизвестный параметр %1</source>
        <translation>velmora: unknown option %1</translation>
    </message>
    <message>
        <source>velmora: у параметра %1 нет значения</source>
        <translation>velmora: the option %1 needs a value</translation>
    </message>
    <message>
        <source>velmora: значение %2 параметра %1 не подходит (нужно: %3)</source>
        <translation>velmora: %2 is no value for %1 (it takes: %3)</translation>
    </message>
    <message>
        <source>velmora: порт указан дважды: %1 (программа открывает один порт)</source>
        <translation>velmora: a second port, %1 (the program opens one port)</translation>
    </message>
    <message>
        <source>Все параметры: velmora --help</source>
        <translation>All options: velmora --help</translation>
    </message>
</context>
<context>
    <name>Run</name>
    <message>
        <source>порт %1 не открылся: %2</source>
        <translation>port %1 would not open: %2</translation>
    </message>
    <message>
        <source>система не дала его открыть</source>
        <translation>the system refused to open it</translation>
    </message>
    <message>
        <source>не удалось создать журнал %1: %2</source>
        <translation>cannot create the log %1: %2</translation>
    </message>
    <message>
        <source>порт %1 потерян и не вернулся за %2 мс</source>
        <translation>port %1 was lost and did not come back within %2 ms</translation>
    </message>
    <message>
        <source>время прогона вышло (--timeout %1 с)</source>
        <translation>the run&apos;s time ran out (--timeout %1 s)</translation>
    </message>
    <message>
        <source>прогон прерван сигналом %1</source>
        <translation>the run was ended by %1</translation>
    </message>
    <message>
        <source>последние принятые байты с %1 (%2): &quot;%3&quot;</source>
        <translation>last bytes received from %1 (%2): &quot;%3&quot;</translation>
    </message>
    <message>
        <source>с %1 ничего не принято</source>
        <translation>nothing received from %1</translation>
    </message>
    <message>
        <source>журнал: %1</source>
        <translation>log: %1</translation>
    </message>
    <message>
        <source>журнал не вёлся (его ведёт --log ФАЙЛ)</source>
        <translation>no log kept (--log FILE keeps one)</translation>
    </message>
    <message>
        <source>строка %1: %2</source>
        <translation>line %1: %2</translation>
    </message>
    <message>
        <source>нет ответа за %1 мс</source>
        <translation>no answer within %1 ms</translation>
    </message>
    <message>
        <source>нет ответа, совпадающего с %1, за %2 мс</source>
        <translation>no answer matching %1 within %2 ms</translation>
    </message>
    <message>
        <source>не прошли строки файла команд: %1 из %2</source>
        <translation>command-file lines failed: %1 of %2</translation>
    </message>
    <message>
        <source>не удалось прочитать файл команд %1: %2</source>
        <translation>cannot read the command file %1: %2</translation>
    </message>
    <message>
        <source>не удалось записать %1: %2</source>
        <translation>cannot write %1: %2</translation>
    </message>
    <message>
        <source>не всё удалось записать (что именно - в сообщениях выше)</source>
        <translation>not everything could be written (the messages above say what)</translation>
    </message>
    <message>
        <source>неизвестный параметр %1</source>
        <translation>unknown option %1</translation>
    </message>
    <message>
        <source>параметру %1 нужно значение</source>
        <translation>option %1 needs a value</translation>
    </message>
    <message>
        <source>%1: неверное значение %2</source>
        <translation>%1: invalid value %2</translation>
    </message>
    <message>
        <source>нечего выполнять: укажите сценарий (ФАЙЛ.lua) или --port и --commands</source>
        <translation>nothing to run: give a script (FILE.lua), or --port and --commands</translation>
    </message>
    <message>
        <source>--port нужен вместе с --commands</source>
        <translation>--port goes with --commands</translation>
    </message>
    <message>
        <source>--commands нужен вместе с --port</source>
        <translation>--commands goes with --port</translation>
    </message>
    <message>
        <source>%1 относится к файлу команд; сценарий задаёт линию в open()</source>
        <translation>%1 belongs to a command file; a script sets its line in open()</translation>
    </message>
    <message>
        <source>--expect %2: %1</source>
        <translation>--expect %2: %1</translation>
    </message>
    <message>
        <source>Подробнее: velmora-run --help</source>
        <translation>Try &apos;velmora-run --help&apos;.</translation>
    </message>
    <message>
        <source>velmora-run: не удалось записать ответ</source>
        <translation>velmora-run: cannot write the answer</translation>
    </message>
    <message>
        <source>за %1 мс не пришло %2 с %3</source>
        <translation>%2 did not come from %3 within %1 ms</translation>
    </message>
    <message>
        <source>за %1 мс не пришла строка с %2</source>
        <translation>no line came from %2 within %1 ms</translation>
    </message>
    <message>
        <source>за %1 мс не пришёл пакет с %2</source>
        <translation>no packet came from %2 within %1 ms</translation>
    </message>
    <message>
        <source>проверка не прошла</source>
        <translation>assertion failed</translation>
    </message>
    <message>
        <source>не прошли случаи: %1 из %2, первый: %3</source>
        <translation>test cases failed: %1 of %2, the first: %3</translation>
    </message>
    <message>
        <source>сценарий %1</source>
        <translation>script %1</translation>
    </message>
    <message>
        <source>сценарий вызвал exit(%1)</source>
        <translation>the script called exit(%1)</translation>
    </message>
    <message>
        <source>open: неизвестный параметр %1</source>
        <translation>open: unknown option %1</translation>
    </message>
    <message>
        <source>open: неверное значение %1 = %2</source>
        <translation>open: invalid value %1 = %2</translation>
    </message>
    <message>
        <source>%1: не шестнадцатеричный байт в позиции %2</source>
        <translation>%1: not a hexadecimal byte at position %2</translation>
    </message>
    <message>
        <source>send_frame: вид кадра %1 - ни &quot;text&quot;, ни &quot;hex&quot;</source>
        <translation>send_frame: the frame&apos;s kind %1 is neither &quot;text&quot; nor &quot;hex&quot;</translation>
    </message>
    <message>
        <source>expect: неверный образец: %1</source>
        <translation>expect: invalid pattern: %1</translation>
    </message>
    <message>
        <source>expect: нужен образец или таблица образцов</source>
        <translation>expect: needs a pattern or a table of patterns</translation>
    </message>
    <message>
        <source>%1: порт %2 закрыт</source>
        <translation>%1: port %2 is closed</translation>
    </message>
    <message>
        <source>set: неизвестная линия %1 (есть dtr и rts)</source>
        <translation>set: unknown line %1 (there are dtr and rts)</translation>
    </message>
    <message>
        <source>Использование:
  velmora-run СЦЕНАРИЙ.lua [--log ФАЙЛ] [--junit ФАЙЛ] [--json ФАЙЛ] [--timeout С]
              [АРГУМЕНТ...]
  velmora-run --port ПОРТ --commands ФАЙЛ --mode manual|after-answer|period=МС
              [--tail ХВОСТ] [--hex] [--expect ВЫРАЖЕНИЕ] [параметры линии]
              [--log ФАЙЛ] [--junit ФАЙЛ] [--json ФАЙЛ] [--timeout С]
Прогоны без окна для стендов и CI на том же ядре, что и окно Velmora: те же
кадры, хвосты и контрольные суммы, тот же журнал. Не нужны ни дисплей, ни
терминал.

Сценарий на Lua 5.4 видит АРГУМЕНТЫ в таблице arg и вызывает:
  p = open(путь, {baud=, data_bits=, stop_bits=, parity=, flow=, dtr=, rts=,
                  rx_timeout=, hex=, reconnect=, log=, time_stamps=})
  p:send(текст)   p:send_hex(&quot;01 02 A0&quot;)   p:send_frame(команда, хвост [, &quot;hex&quot;])
  p:expect(образец или {образцы} [, мс])  -&gt; номер, текст, захваты или nil
  p:readline([мс])   p:packet([мс])   p:set{dtr=, rts=}   p:brk([мс])   p:close()
  sleep(мс)   test(имя, функция)   log(текст)   exit([код])
Образцы - образцы Lua (как у string.find); без мс ждут 5000 мс. Всё принятое
хранится, пока его не заберёт вызов, и всё попадает в журнал.

Файл команд:
  --commands ФАЙЛ       строки файла (до 500), как их читает кнопка &quot;Из файла&quot;
  --mode manual         строки одна за другой, как щелчки &quot;Отправить из файла&quot;
  --mode after-answer   каждая следующая строка после ответа на предыдущую
  --mode period=МС      по строке каждые МС мс
  --tail ХВОСТ          хвост кадра, как в окне: $0D$0A, [SUM_8(0..n)] и т. п.
  --hex                 строки и журнал шестнадцатеричными парами
  --expect ВЫРАЖЕНИЕ    ответ, который должна получить каждая строка
                        (регулярное выражение, как у grep -E, построчно)
  --answer-timeout МС   сколько строка ждёт ответа (5000)
  --repeat N            отправить файл N раз подряд, как при циклической
                        отправке из файла (1)

Параметры линии файла команд:
  --baud N              скорость (115200), любая, которую примет драйвер
  --data-bits 5..8      биты данных (8)
  --stop-bits 1|1.5|2   стоп-биты (1)
  --parity none|odd|even|mark|space      чётность (none)
  --flow none|rts-cts|xon-xoff           управление потоком (none)
  --dtr on|off, --rts on|off             линии DTR и RTS (off)
  --encoding windows-1251|utf-8          кодировка строк (windows-1251)
  --rx-timeout МС       пакет кончается после МС мс тишины (0)
  --reconnect МС        ждать пропавший порт (тот же адаптер под любым именем)
                        не дольше МС мс (10000; 0 - не ждать)
  --no-time-stamps      строки журнала без времени

Результаты:
  --log ФАЙЛ            журнал в формате окна; следующие порты сценария пишут
                        в ФАЙЛ с .2, .3 ... перед расширением
  --junit ФАЙЛ          отчёт JUnit XML: по случаю на test() или строку файла
  --json ФАЙЛ           события в формате JSON Lines с монотонным временем
  --timeout С           весь прогон не дольше С секунд
  -h, --help            вывести этот текст и выйти
  --version             вывести версию и выйти

Коды выхода: 0 - все проверки прошли; 1 - проверка не прошла (test, assert)
или строка не получила ответа; 2 - ошибка в вызове или сценарии, или файл,
который не удалось записать; 3 - порт не открылся или пропал и не вернулся;
124 - вышло время --timeout; 128+N - прерван сигналом N. При неудаче в
stderr одна строка: причина, последние принятые байты и где журнал.
Язык следует локали, как у velmora. См. velmora-run(1).
</source>
        <translation>Usage:
  velmora-run SCRIPT.lua [--log FILE] [--junit FILE] [--json FILE] [--timeout S]
              [ARGUMENT...]
  velmora-run --port PORT --commands FILE --mode manual|after-answer|period=MS
              [--tail TAIL] [--hex] [--expect REGEX] [line options]
              [--log FILE] [--junit FILE] [--json FILE] [--timeout S]
Runs without a window for test rigs and CI, on the engine of the Velmora window:
the same frames, tails and checksums, the same log. Needs neither a display nor
a terminal.

A Lua 5.4 script sees the ARGUMENTs in the table arg and calls:
  p = open(path, {baud=, data_bits=, stop_bits=, parity=, flow=, dtr=, rts=,
                  rx_timeout=, hex=, reconnect=, log=, time_stamps=})
  p:send(text)   p:send_hex(&quot;01 02 A0&quot;)   p:send_frame(command, tail [, &quot;hex&quot;])
  p:expect(pattern or {patterns} [, ms])  -&gt; which, text, captures, or nil
  p:readline([ms])   p:packet([ms])   p:set{dtr=, rts=}   p:brk([ms])   p:close()
  sleep(ms)   test(name, function)   log(text)   exit([code])
Patterns are Lua patterns (as string.find reads them); without ms a call waits
5000 ms. Everything received is kept until a call takes it, and all of it goes
to the log.

Command file:
  --commands FILE       its lines (up to 500), read as the &quot;From file&quot; button reads them
  --mode manual         the lines one after another, as clicks of &quot;Send from file&quot;
  --mode after-answer   each next line once the answer to the one before has come
  --mode period=MS      one line every MS ms
  --tail TAIL           the frame&apos;s tail, as in the window: $0D$0A, [SUM_8(0..n)] etc.
  --hex                 lines and log as hexadecimal pairs
  --expect REGEX        the answer every line must get
                        (a regular expression as grep -E reads it, line by line)
  --answer-timeout MS   how long a line waits for its answer (5000)
  --repeat N            send the file N times over, as sending the file in a
                        loop does (1)

A command file&apos;s line options:
  --baud N              the rate (115200), any the driver takes
  --data-bits 5..8      data bits (8)
  --stop-bits 1|1.5|2   stop bits (1)
  --parity none|odd|even|mark|space      parity (none)
  --flow none|rts-cts|xon-xoff           flow control (none)
  --dtr on|off, --rts on|off             the DTR and RTS lines (off)
  --encoding windows-1251|utf-8          the lines&apos; encoding (windows-1251)
  --rx-timeout MS       a packet ends after MS ms of quiet (0)
  --reconnect MS        wait for a lost port (the same adapter under any name)
                        at most MS ms (10000; 0: do not wait)
  --no-time-stamps      log lines without the time

Results:
  --log FILE            the log, in the window&apos;s format; a script&apos;s further ports
                        log to FILE with .2, .3 ... before its extension
  --junit FILE          a JUnit XML report: a test case per test() or file line
  --json FILE           the events as JSON Lines, with monotonic time stamps
  --timeout S           the whole run takes at most S seconds
  -h, --help            print this text and exit
  --version             print the version and exit

Exit status: 0 every check passed; 1 a check failed (test, assert) or a line got
no answer; 2 a usage or script error, or a file that could not be written; 3 a
port would not open, or was lost and did not come back; 124 the --timeout ran
out; 128+N ended by signal N. On a failure one line on standard error: the
reason, the last bytes received and where the log is.
The language follows the locale, as velmora&apos;s does. See velmora-run(1).
</translation>
    </message>
    <message>
        <source>символ «%1» в строке %2 файла %3 нельзя отправить в кодировке windows-1251 (--encoding utf-8 отправит его в UTF-8)</source>
        <translation>the character “%1” on line %2 of %3 cannot be sent in windows-1251 (--encoding utf-8 sends it as UTF-8)</translation>
    </message>
    <message>
        <source>в строке %2 файла %3 есть байт «%1», который не является символом UTF-8 (--encoding windows-1251 отправит его как есть)</source>
        <translation>line %2 of %3 holds the byte “%1”, which is no UTF-8 character (--encoding windows-1251 sends it as it is)</translation>
    </message>
</context>
</TS>
