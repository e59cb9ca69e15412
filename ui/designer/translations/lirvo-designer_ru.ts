<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>DesignerWindow</name>
    <message>
        <source>Circuit</source>
        <translation>Холодильный контур</translation>
    </message>
    <message>
        <source>&amp;Refrigerant:</source>
        <translation>&amp;Хладагент:</translation>
    </message>
    <message>
        <source>&amp;Evaporating temperature, °C:</source>
        <translation>Температура &amp;кипения, °C:</translation>
    </message>
    <message>
        <source>C&amp;ondensing temperature, °C:</source>
        <translation>Температура конденса&amp;ции, °C:</translation>
    </message>
    <message>
        <source>Su&amp;bcooling, K:</source>
        <translation>Пере&amp;охлаждение, К:</translation>
    </message>
    <message>
        <source>&amp;Mass flow, kg/h:</source>
        <translation>&amp;Массовый расход, кг/ч:</translation>
    </message>
    <message>
        <source>Minim&amp;um load:</source>
        <translation>Минимальная на&amp;грузка:</translation>
    </message>
    <message>
        <source>&amp;Isentropic efficiency:</source>
        <translation>&amp;Изоэнтропный КПД:</translation>
    </message>
    <message>
        <source>Circuit states</source>
        <translation>Состояния в контуре</translation>
    </message>
    <message>
        <source>Evaporating pressure p₀, bar:</source>
        <translation>Давление кипения p₀, бар:</translation>
    </message>
    <message>
        <source>Condensing pressure pₖ, bar:</source>
        <translation>Давление конденсации pₖ, бар:</translation>
    </message>
    <message>
        <source>Bubble point at pₖ, °C:</source>
        <translation>Точка кипения при pₖ, °C:</translation>
    </message>
    <message>
        <source>Mass flow, kg/h:</source>
        <translation>Массовый расход, кг/ч:</translation>
    </message>
    <message>
        <source>Capacity, kW:</source>
        <translation>Холодопроизводительность, кВт:</translation>
    </message>
    <message>
        <source>Compressor outlet, °C:</source>
        <translation>Температура нагнетания, °C:</translation>
    </message>
    <message>
        <source>&amp;Suction line</source>
        <translation>&amp;Всасывающая линия</translation>
    </message>
    <message>
        <source>&amp;Discharge line</source>
        <translation>&amp;Нагнетательная линия</translation>
    </message>
    <message>
        <source>&amp;Liquid line</source>
        <translation>&amp;Жидкостная линия</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Файл</translation>
    </message>
    <message>
        <source>&amp;Recent files</source>
        <translation>&amp;Недавние файлы</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>Ви&amp;д</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Справка</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Создать</translation>
    </message>
    <message>
        <source>&amp;Open…</source>
        <translation>&amp;Открыть…</translation>
    </message>
    <message>
        <source>Open &amp;example</source>
        <translation>Открыть &amp;пример</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>Со&amp;хранить</translation>
    </message>
    <message>
        <source>Save &amp;as…</source>
        <translation>Сохранить &amp;как…</translation>
    </message>
    <message>
        <source>Export &amp;PDF…</source>
        <translation>Экспорт в &amp;PDF…</translation>
    </message>
    <message>
        <source>Export &amp;CSV…</source>
        <translation>Экспорт в &amp;CSV…</translation>
    </message>
    <message>
        <source>&amp;Print…</source>
        <translation>Пе&amp;чать…</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Выход</translation>
    </message>
    <message>
        <source>&amp;Clear the list</source>
        <translation>&amp;Очистить список</translation>
    </message>
    <message>
        <source>&amp;Circuit inputs</source>
        <translation>&amp;Исходные данные контура</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>&amp;О программе</translation>
    </message>
    <message>
        <source>Superhea&amp;t, K:</source>
        <translation>&amp;Перегрев, К:</translation>
    </message>
    <message>
        <source>Cooling c&amp;apacity, kW:</source>
        <translation>Холодопроизводи&amp;тельность, кВт:</translation>
    </message>
    <message>
        <source>Dischar&amp;ge temperature, °C:</source>
        <translation>Температура нагнетани&amp;я, °C:</translation>
    </message>
    <message>
        <source>Ambient class (EN 378-2):</source>
        <translation>Класс окружающей среды (EN 378-2):</translation>
    </message>
    <message>
        <source>Design pressure, high side, bar g:</source>
        <translation>Расчётное давление, сторона высокого давления, бар изб.:</translation>
    </message>
    <message>
        <source>Design pressure, low side, bar g:</source>
        <translation>Расчётное давление, сторона низкого давления, бар изб.:</translation>
    </message>
</context>
<context>
    <name>LinePanel</name>
    <message>
        <source>Route</source>
        <translation>Трасса</translation>
    </message>
    <message>
        <source>&amp;Catalogue:</source>
        <translation>Со&amp;ртамент:</translation>
    </message>
    <message>
        <source>E&amp;xtra equivalent length, m:</source>
        <translation>Доп. &amp;эквивалентная длина, м:</translation>
    </message>
    <message>
        <source>Com&amp;ponents, kPa:</source>
        <translation>Потери в апп&amp;аратах, кПа:</translation>
    </message>
    <message>
        <source>Fittings</source>
        <translation>Фасонные части и арматура</translation>
    </message>
    <message>
        <source>90° elbows, short radius:</source>
        <translation>Отводы 90°, малый радиус:</translation>
    </message>
    <message>
        <source>90° elbows, long radius:</source>
        <translation>Отводы 90°, большой радиус:</translation>
    </message>
    <message>
        <source>45° elbows:</source>
        <translation>Отводы 45°:</translation>
    </message>
    <message>
        <source>Tees, through the run:</source>
        <translation>Тройники, на проход:</translation>
    </message>
    <message>
        <source>Tees, through the branch:</source>
        <translation>Тройники, на ответвление:</translation>
    </message>
    <message>
        <source>Ball valves:</source>
        <translation>Шаровые краны:</translation>
    </message>
    <message>
        <source>Globe valves:</source>
        <translation>Вентили:</translation>
    </message>
    <message>
        <source>Check valves:</source>
        <translation>Обратные клапаны:</translation>
    </message>
    <message>
        <source>Sight glasses:</source>
        <translation>Смотровые стёкла:</translation>
    </message>
    <message>
        <source>Limits</source>
        <translation>Ограничения</translation>
    </message>
    <message>
        <source>Le&amp;ngth, m:</source>
        <translation>Д&amp;лина, м:</translation>
    </message>
    <message>
        <source>Rise, m:</source>
        <translation>Подъём, м:</translation>
    </message>
    <message>
        <source>Budget ΔT, &amp;K:</source>
        <translation>Допустимы&amp;е потери ΔT, К:</translation>
    </message>
    <message>
        <source>Velocit&amp;y ceiling, m/s:</source>
        <translation>Предел&amp;ьная скорость, м/с:</translation>
    </message>
    <message>
        <source>Show all si&amp;zes</source>
        <translation>Показать все типоразмер&amp;ы</translation>
    </message>
    <message>
        <source>Design pressure, bar g:</source>
        <translation>Расчётное давление, бар изб.:</translation>
    </message>
</context>
<context>
    <name>PlantView</name>
    <message>
        <source>Segment</source>
        <translation>Участок</translation>
    </message>
    <message>
        <source>Kind</source>
        <translation>Вид</translation>
    </message>
    <message>
        <source>Tube</source>
        <translation>Труба</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Потребитель</translation>
    </message>
    <message>
        <source>&amp;Add segment</source>
        <translation>Добавить &amp;участок</translation>
    </message>
    <message>
        <source>&amp;Remove segment</source>
        <translation>Уда&amp;лить участок</translation>
    </message>
    <message>
        <source>I&amp;d:</source>
        <translation>&amp;Идентификатор:</translation>
    </message>
    <message>
        <source>&amp;Kind:</source>
        <translation>&amp;Вид:</translation>
    </message>
    <message>
        <source>L&amp;oad at its end:</source>
        <translation>&amp;Потребитель в конце:</translation>
    </message>
    <message>
        <source>Ca&amp;talogue:</source>
        <translation>Со&amp;ртамент:</translation>
    </message>
    <message>
        <source>&amp;Sizes</source>
        <translation>&amp;Типоразмеры</translation>
    </message>
    <message>
        <source>&amp;Paths</source>
        <translation>&amp;Сводка путей</translation>
    </message>
    <message>
        <source>&amp;Findings:</source>
        <translation>&amp;Замечания:</translation>
    </message>
    <message>
        <source>&amp;Network</source>
        <translation>С&amp;еть</translation>
    </message>
    <message>
        <source>Flo&amp;ws into:</source>
        <translation>&amp;Куда впадает:</translation>
    </message>
    <message>
        <source>Fittings</source>
        <translation>Фасонные части и арматура</translation>
    </message>
    <message>
        <source>90° elbows, short radius:</source>
        <translation>Отводы 90°, малый радиус:</translation>
    </message>
    <message>
        <source>90° elbows, long radius:</source>
        <translation>Отводы 90°, большой радиус:</translation>
    </message>
    <message>
        <source>45° elbows:</source>
        <translation>Отводы 45°:</translation>
    </message>
    <message>
        <source>Tees, through the run:</source>
        <translation>Тройники, на проход:</translation>
    </message>
    <message>
        <source>Tees, through the branch:</source>
        <translation>Тройники, на ответвление:</translation>
    </message>
    <message>
        <source>Ball valves:</source>
        <translation>Шаровые краны:</translation>
    </message>
    <message>
        <source>Globe valves:</source>
        <translation>Вентили:</translation>
    </message>
    <message>
        <source>Check valves:</source>
        <translation>Обратные клапаны:</translation>
    </message>
    <message>
        <source>Sight glasses:</source>
        <translation>Смотровые стёкла:</translation>
    </message>
    <message>
        <source>Loads</source>
        <translation>Потребители</translation>
    </message>
    <message>
        <source>Add load</source>
        <translation>Добавить потребитель</translation>
    </message>
    <message>
        <source>Remove load</source>
        <translation>Удалить потребитель</translation>
    </message>
    <message>
        <source>Load id:</source>
        <translation>Идентификатор потребителя:</translation>
    </message>
    <message>
        <source>Plant</source>
        <translation>Установка</translation>
    </message>
    <message>
        <source>Refrigerant:</source>
        <translation>Хладагент:</translation>
    </message>
    <message>
        <source>Limits of the line:</source>
        <translation>Ограничения линии:</translation>
    </message>
    <message>
        <source>Diversity, %:</source>
        <translation>Коэффициент одновременности, %:</translation>
    </message>
    <message>
        <source> %</source>
        <translation> %</translation>
    </message>
    <message>
        <source>Minimum loads:</source>
        <translation>Минимальные нагрузки:</translation>
    </message>
    <message>
        <source>Ambient:</source>
        <translation>Окружающая среда:</translation>
    </message>
    <message>
        <source>Circulation rate (overfed):</source>
        <translation>Кратность циркуляции (с перекачкой):</translation>
    </message>
    <message>
        <source>Transcritical (gas cooler)</source>
        <translation>Транскритический (газоохладитель)</translation>
    </message>
    <message>
        <source>On the booster (low stage)</source>
        <translation>На бустере (нижняя ступень)</translation>
    </message>
    <message>
        <source>Isentropic efficiency:</source>
        <translation>Изоэнтропный КПД:</translation>
    </message>
</context>
<context>
    <name>lirvo::designer::CommandLineParser</name>
    <message>
        <source>Write the design report of CIRCUIT to FILE as PDF and exit, without a window.</source>
        <translation>Записать отчёт по контуру CIRCUIT в FILE в формате PDF и завершить работу, не открывая окна.</translation>
    </message>
    <message>
        <source>Write the candidate tables of CIRCUIT to FILE as CSV and exit, without a window.</source>
        <translation>Записать таблицы типоразмеров контура CIRCUIT в FILE в формате CSV и завершить работу, не открывая окна.</translation>
    </message>
    <message>
        <source>The units of the exported report: si (the default) or ip.</source>
        <translation>Единицы измерения в отчёте: si (по умолчанию) или ip.</translation>
    </message>
    <message>
        <source>The language of the exported report and of its numbers: ru or en; the system&apos;s by default.</source>
        <translation>Язык отчёта и запись чисел в нём: ru или en; по умолчанию — язык системы.</translation>
    </message>
    <message>
        <source>--%1 is given more than once.</source>
        <translation>Параметр --%1 указан больше одного раза.</translation>
    </message>
    <message>
        <source>--export-pdf needs the name of the PDF file to write.</source>
        <translation>После --export-pdf нужно имя файла PDF, в который записать отчёт.</translation>
    </message>
    <message>
        <source>--export-csv needs the name of the CSV file to write.</source>
        <translation>После --export-csv нужно имя файла CSV, в который записать таблицы.</translation>
    </message>
    <message>
        <source>--units: &apos;%1&apos; is not a unit system; use si or ip.</source>
        <translation>--units: «%1» — не система единиц; допустимы si и ip.</translation>
    </message>
    <message>
        <source>--lang: &apos;%1&apos; is not a language of the report; use ru or en.</source>
        <translation>--lang: «%1» — не язык отчёта; допустимы ru и en.</translation>
    </message>
    <message>
        <source>--units and --lang choose the units and language of an exported report; give --export-pdf or --export-csv as well.</source>
        <translation>--units и --lang задают единицы и язык экспортируемого отчёта; укажите также --export-pdf или --export-csv.</translation>
    </message>
    <message>
        <source>Give the circuit file to export.</source>
        <translation>Укажите файл контура для экспорта.</translation>
    </message>
    <message>
        <source>One circuit file is exported at a time, %1 were given.</source>
        <translation>За один раз экспортируется один файл контура, а указано файлов: %1.</translation>
    </message>
    <message>
        <source>%1 is the circuit file itself; the report would overwrite it.</source>
        <translation>%1 — это сам файл контура; отчёт записался бы поверх него.</translation>
    </message>
    <message>
        <source>The PDF and the CSV cannot both be written to %1.</source>
        <translation>PDF и CSV нельзя записать в один и тот же файл %1.</translation>
    </message>
    <message>
        <source>There is no display to open the window on: neither DISPLAY nor WAYLAND_DISPLAY is set. --export-pdf and --export-csv write the reports without one.</source>
        <translation>Нет дисплея, на котором можно открыть окно: не заданы ни DISPLAY, ни WAYLAND_DISPLAY. --export-pdf и --export-csv записывают отчёты и без него.</translation>
    </message>
    <message>
        <source>%1 is a plant file: its report is the PDF alone; the CSV holds a circuit&apos;s candidate tables.</source>
        <translation>%1 — файл установки: для неё пишется только отчёт PDF; в CSV записываются таблицы типоразмеров контура.</translation>
    </message>
</context>
<context>
    <name>lirvo::designer::DesignerWindow</name>
    <message>
        <source>liquid</source>
        <translation>жидкость</translation>
    </message>
    <message>
        <source>vapour</source>
        <translation>пар</translation>
    </message>
    <message>
        <source>supercritical</source>
        <translation>сверхкритическое</translation>
    </message>
    <message>
        <source>two-phase</source>
        <translation>двухфазное</translation>
    </message>
    <message>
        <source>double riser</source>
        <translation>двойной стояк</translation>
    </message>
    <message>
        <source>none</source>
        <translation>нет</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Состояние</translation>
    </message>
    <message>
        <source>at full load</source>
        <translation>при полной нагрузке</translation>
    </message>
    <message>
        <source>kW</source>
        <translation>кВт</translation>
    </message>
    <message>
        <source>% of full load</source>
        <translation>% от полной</translation>
    </message>
    <message>
        <source>Minimum load, in the unit chosen beside it</source>
        <translation>Минимальная нагрузка, в единицах, выбранных рядом</translation>
    </message>
    <message>
        <source>Phase</source>
        <translation>Фаза</translation>
    </message>
    <message>
        <source>Suction</source>
        <translation>Всасывание</translation>
    </message>
    <message>
        <source>Discharge</source>
        <translation>Нагнетание</translation>
    </message>
    <message>
        <source>Liquid</source>
        <translation>Жидкость</translation>
    </message>
    <message>
        <source>States at the inlets of the three lines</source>
        <translation>Состояния на входе трёх линий</translation>
    </message>
    <message>
        <source>About %1</source>
        <translation>О программе %1</translation>
    </message>
    <message>
        <source>&lt;p&gt;&lt;b&gt;%1&lt;/b&gt; %2&lt;/p&gt;&lt;p&gt;Refrigerant lines sized by pressure drop, temperature loss and oil return, live as the circuit is typed.&lt;/p&gt;&lt;p&gt;The Lirvo project.&lt;/p&gt;</source>
        <translation>&lt;p&gt;&lt;b&gt;%1&lt;/b&gt; %2&lt;/p&gt;&lt;p&gt;Подбор диаметров трубопроводов хладагента по потере давления, потере температуры и возврату масла — сразу по мере ввода данных контура.&lt;/p&gt;&lt;p&gt;Проект Lirvo.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Lirvo line designer</source>
        <translation>Lirvo — проектирование трубопроводов</translation>
    </message>
    <message>
        <source>%</source>
        <translation>%</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Suction %1 · discharge %2 · liquid %3</source>
        <translation>Всасывание %1 · нагнетание %2 · жидкость %3</translation>
    </message>
    <message>
        <source>The design failed for an unknown reason.</source>
        <translation>Расчёт не выполнен по неизвестной причине.</translation>
    </message>
    <message>
        <source>%1 (at minimum load %2)</source>
        <translation>%1 (при минимальной нагрузке %2)</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Без имени</translation>
    </message>
    <message>
        <source>%1[*] — %2</source>
        <translation>%1[*] — %2</translation>
    </message>
    <message>
        <source>Open circuit</source>
        <translation>Открыть контур</translation>
    </message>
    <message>
        <source>Circuit files (*.json);;All files (*)</source>
        <translation>Файлы контура (*.json);;Все файлы (*)</translation>
    </message>
    <message>
        <source>Could not open %1: %2.</source>
        <translation>Не удалось открыть %1: %2.</translation>
    </message>
    <message>
        <source>Could not read %1: %2.</source>
        <translation>Не удалось прочитать %1: %2.</translation>
    </message>
    <message>
        <source>%1 is larger than %2 KiB; a circuit file is a few hundred bytes.</source>
        <translation>Файл %1 больше %2 КиБ, а файл контура занимает несколько сотен байт.</translation>
    </message>
    <message>
        <source>%1 was not opened; the circuit on screen is unchanged.</source>
        <translation>Файл %1 не открыт; контур на экране не изменён.</translation>
    </message>
    <message>
        <source>Save circuit</source>
        <translation>Сохранить контур</translation>
    </message>
    <message>
        <source>The circuit cannot be saved while a field is marked.
%1</source>
        <translation>Контур нельзя сохранить, пока в поле ошибка.
%1</translation>
    </message>
    <message>
        <source>Could not save %1: %2.</source>
        <translation>Не удалось сохранить %1: %2.</translation>
    </message>
    <message>
        <source>The circuit %1 has changes that are not saved. Save them?</source>
        <translation>В контуре %1 есть несохранённые изменения. Сохранить их?</translation>
    </message>
    <message>
        <source>The design is not up to date: %1</source>
        <translation>Расчёт не соответствует введённым данным: %1</translation>
    </message>
    <message>
        <source>Export PDF</source>
        <translation>Экспорт в PDF</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>Файлы PDF (*.pdf)</translation>
    </message>
    <message>
        <source>Export CSV</source>
        <translation>Экспорт в CSV</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>Файлы CSV (*.csv)</translation>
    </message>
    <message>
        <source>The circuit file to open.</source>
        <translation>Файл контура, который нужно открыть.</translation>
    </message>
    <message>
        <source>SI &amp;units (°C, bar, kW, m, m/s)</source>
        <translation>Единицы &amp;СИ (°C, бар, кВт, м, м/с)</translation>
    </message>
    <message>
        <source>&amp;IP units (°F, psia, TR, ft, fpm)</source>
        <translation>&amp;Дюймово-фунтовые единицы (°F, psia, TR, ft, fpm)</translation>
    </message>
    <message>
        <source>&amp;Evaporating temperature, %1:</source>
        <translation>Температура &amp;кипения, %1:</translation>
    </message>
    <message>
        <source>C&amp;ondensing temperature, %1:</source>
        <translation>Температура конденса&amp;ции, %1:</translation>
    </message>
    <message>
        <source>Superhea&amp;t, %1:</source>
        <translation>&amp;Перегрев, %1:</translation>
    </message>
    <message>
        <source>Su&amp;bcooling, %1:</source>
        <translation>Пере&amp;охлаждение, %1:</translation>
    </message>
    <message>
        <source>Cooling c&amp;apacity, %1:</source>
        <translation>Холодопроизводи&amp;тельность, %1:</translation>
    </message>
    <message>
        <source>&amp;Mass flow, %1:</source>
        <translation>&amp;Массовый расход, %1:</translation>
    </message>
    <message>
        <source>Dischar&amp;ge temperature, %1:</source>
        <translation>Температура нагнетани&amp;я, %1:</translation>
    </message>
    <message>
        <source>Evaporating pressure p₀, %1:</source>
        <translation>Давление кипения p₀, %1:</translation>
    </message>
    <message>
        <source>Condensing pressure pₖ, %1:</source>
        <translation>Давление конденсации pₖ, %1:</translation>
    </message>
    <message>
        <source>Bubble point at pₖ, %1:</source>
        <translation>Точка кипения при pₖ, %1:</translation>
    </message>
    <message>
        <source>Mass flow, %1:</source>
        <translation>Массовый расход, %1:</translation>
    </message>
    <message>
        <source>Capacity, %1:</source>
        <translation>Холодопроизводительность, %1:</translation>
    </message>
    <message>
        <source>Compressor outlet, %1:</source>
        <translation>Температура нагнетания, %1:</translation>
    </message>
    <message>
        <source>t, %1</source>
        <translation>t, %1</translation>
    </message>
    <message>
        <source>p, %1</source>
        <translation>p, %1</translation>
    </message>
    <message>
        <source>ρ, %1</source>
        <translation>ρ, %1</translation>
    </message>
    <message>
        <source>h, %1</source>
        <translation>h, %1</translation>
    </message>
    <message>
        <source>The design failed: %1</source>
        <translation>Расчёт не выполнен: %1</translation>
    </message>
    <message>
        <source>%1: %2 is below the lowest temperature of %3, %4.</source>
        <translation>%1: %2 ниже наименьшей температуры %3, %4.</translation>
    </message>
    <message>
        <source>%1: %2 is not below the critical temperature of %3, %4.</source>
        <translation>%1: %2 не ниже критической температуры %3, %4.</translation>
    </message>
    <message>
        <source>The evaporating temperature, %1, must be below the condensing temperature, %2.</source>
        <translation>Температура кипения, %1, должна быть ниже температуры конденсации, %2.</translation>
    </message>
    <message>
        <source>The discharge temperature, %1, must be above the condensing temperature, %2: the compressor delivers superheated gas.</source>
        <translation>Температура нагнетания, %1, должна быть выше температуры конденсации, %2: компрессор подаёт перегретый пар.</translation>
    </message>
    <message>
        <source>The minimum load, %1, is above the full capacity, %2.</source>
        <translation>Минимальная нагрузка, %1, больше полной холодопроизводительности, %2.</translation>
    </message>
    <message>
        <source>%1: the gas would be wet, inside the two-phase region (vapour quality %2).</source>
        <translation>%1: пар был бы влажным, в двухфазной области (степень сухости %2).</translation>
    </message>
    <message>
        <source>%1: the state at %2 is beyond the refrigerant&apos;s viscosity model.</source>
        <translation>%1: состояние при %2 вне модели вязкости хладагента.</translation>
    </message>
    <message>
        <source>%1: no liquid is left at the condenser outlet.</source>
        <translation>%1: на выходе из конденсатора не остаётся жидкости.</translation>
    </message>
    <message>
        <source>%1: the equation of state of %2 does not reach the state this asks for.</source>
        <translation>%1: уравнение состояния %2 не охватывает требуемое состояние.</translation>
    </message>
    <message>
        <source>from the ambient class</source>
        <translation>по классу окружающей среды</translation>
    </message>
    <message>
        <source>The highest ambient temperature: it sets the design pressure of each side, the saturation pressure at 55, 59 or 63 °C on the high side and at 32, 38 or 43 °C on the low side.</source>
        <translation>Наибольшая температура окружающей среды: по ней задаётся расчётное давление каждой стороны — давление насыщения при 55, 59 или 63 °C на стороне высокого давления и при 32, 38 или 43 °C на стороне низкого давления.</translation>
    </message>
    <message>
        <source>ambient up to %1</source>
        <translation>окружающая среда до %1</translation>
    </message>
    <message>
        <source>Design pressure, high side, %1:</source>
        <translation>Расчётное давление ВД, %1:</translation>
    </message>
    <message>
        <source>Design pressure, low side, %1:</source>
        <translation>Расчётное давление НД, %1:</translation>
    </message>
    <message>
        <source>%1: %2 is below the pressure the side runs at, %3.</source>
        <translation>%1: %2 ниже рабочего давления этой стороны, %3.</translation>
    </message>
    <message>
        <source>%1: %2 has no saturation pressure at %3, above its critical temperature %4: type the design pressure.</source>
        <translation>%1: у %2 нет давления насыщения при %3, выше его критической температуры %4: введите расчётное давление.</translation>
    </message>
    <message>
        <source>New &amp;plant</source>
        <translation>Новая &amp;установка</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Правка</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Отменить</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Повторить</translation>
    </message>
    <message>
        <source>Open circuit or plant</source>
        <translation>Открыть контур или установку</translation>
    </message>
    <message>
        <source>Circuit and plant files (*.json);;All files (*)</source>
        <translation>Файлы контуров и установок (*.json);;Все файлы (*)</translation>
    </message>
    <message>
        <source>Open plant</source>
        <translation>Открыть установку</translation>
    </message>
    <message>
        <source>%1 is larger than %2 KiB.</source>
        <translation>Файл %1 больше %2 КиБ.</translation>
    </message>
    <message>
        <source>%1 was not opened; what is on screen is unchanged.</source>
        <translation>Файл %1 не открыт; на экране ничего не изменилось.</translation>
    </message>
    <message>
        <source>Save plant</source>
        <translation>Сохранить установку</translation>
    </message>
    <message>
        <source>The plant cannot be saved while a field is marked.
%1</source>
        <translation>Установку нельзя сохранить, пока в поле ошибка.
%1</translation>
    </message>
    <message>
        <source>The plant cannot be saved while its tree has a fault.
%1</source>
        <translation>Установку нельзя сохранить, пока в её дереве ошибка.
%1</translation>
    </message>
    <message>
        <source>The plant %1 has changes that are not saved. Save them?</source>
        <translation>В установке %1 есть несохранённые изменения. Сохранить их?</translation>
    </message>
    <message>
        <source>Plant files (*.json);;All files (*)</source>
        <translation>Файлы установок (*.json);;Все файлы (*)</translation>
    </message>
    <message>
        <source>The gas cooler&apos;s pressure, %1, is below the critical pressure of %2, %3.</source>
        <translation>Давление в газоохладителе, %1, ниже критического давления %2, %3.</translation>
    </message>
    <message>
        <source>The receiver&apos;s pressure, %1, is not below the critical pressure of %2, %3.</source>
        <translation>Давление в ресивере, %1, не ниже критического давления %2, %3.</translation>
    </message>
    <message>
        <source>The evaporating pressure, %1, is not below the receiver&apos;s, %2.</source>
        <translation>Давление кипения, %1, не ниже давления в ресивере, %2.</translation>
    </message>
    <message>
        <source>Gas-cooler
outlet</source>
        <translation>От газо-
охладителя</translation>
    </message>
    <message>
        <source>Flash gas</source>
        <translation>Пар вскипания</translation>
    </message>
    <message>
        <source>Transcritical, &amp;with a gas cooler</source>
        <translation>Транскрити&amp;ческий, с газоохладителем</translation>
    </message>
    <message>
        <source>R744 only: the gas cooler runs above the critical pressure; a high-pressure valve feeds a receiver whose liquid goes to the evaporators and whose flash gas is bypassed to the suction.</source>
        <translation>Только для R744: газоохладитель работает выше критического давления; регулятор высокого давления подаёт хладагент в ресивер, жидкость из которого идёт к испарителям, а пар вскипания перепускается во всасывание.</translation>
    </message>
    <message>
        <source>Transcritical</source>
        <translation>Транскритический цикл</translation>
    </message>
    <message>
        <source>Subcritical</source>
        <translation>Докритический цикл</translation>
    </message>
    <message>
        <source>Gas-cooler &amp;outlet line</source>
        <translation>Линия &amp;от газоохладителя</translation>
    </message>
    <message>
        <source>&amp;Flash-gas line</source>
        <translation>Линия пара вски&amp;пания</translation>
    </message>
    <message>
        <source>States at the inlets of the five lines</source>
        <translation>Состояния на входе пяти линий</translation>
    </message>
    <message>
        <source>Gas-c&amp;ooler pressure (absolute), %1:</source>
        <translation>Давление в га&amp;зоохладителе (абс.), %1:</translation>
    </message>
    <message>
        <source>Gas-cooler outlet temperature, %1:</source>
        <translation>Температура после газоохладителя, %1:</translation>
    </message>
    <message>
        <source>Receiver pressure (absolute), %1:</source>
        <translation>Давление в ресивере (абс.), %1:</translation>
    </message>
    <message>
        <source>Gas-cooler pressure, %1:</source>
        <translation>Давление в газоохладителе, %1:</translation>
    </message>
    <message>
        <source>Receiver saturation temperature, %1:</source>
        <translation>Температура в ресивере, %1:</translation>
    </message>
    <message>
        <source>Evaporator mass flow, %1:</source>
        <translation>Расход через испаритель, %1:</translation>
    </message>
    <message>
        <source>Receiver pressure, %1:</source>
        <translation>Давление в ресивере, %1:</translation>
    </message>
    <message>
        <source>Vapour quality after the high-pressure valve:</source>
        <translation>Степень сухости на входе в ресивер:</translation>
    </message>
    <message>
        <source>Gas-cooler mass flow, %1:</source>
        <translation>Расход через газоохладитель, %1:</translation>
    </message>
    <message>
        <source>Flash-gas mass flow, %1:</source>
        <translation>Расход пара вскипания, %1:</translation>
    </message>
    <message>
        <source>Suction %1 · discharge %2 · gas-cooler outlet %3 · liquid %4 · flash gas %5</source>
        <translation>Всасывание %1 · нагнетание %2 · от газоохладителя %3 · жидкость %4 · пар вскипания %5</translation>
    </message>
    <message>
        <source>Design pressure, receiver side, %1:</source>
        <translation>Расчётное давление ресивера, %1:</translation>
    </message>
    <message>
        <source>Su&amp;bcooling of the receiver&apos;s liquid, %1:</source>
        <translation>Пере&amp;охлаждение жидкости ресивера, %1:</translation>
    </message>
    <message>
        <source>%1: the liquid fed to the evaporators holds %2 kJ/kg, no less than the %3 kJ/kg of their gas: no refrigerating effect.</source>
        <translation>%1: жидкость, подаваемая в испарители, несёт %2 кДж/кг — не меньше, чем %3 кДж/кг их пара: холодопроизводительности нет.</translation>
    </message>
</context>
<context>
    <name>lirvo::designer::LinePanel</name>
    <message>
        <source>Recommended</source>
        <translation>Рекомендуется</translation>
    </message>
    <message>
        <source>Passes</source>
        <translation>Подходит</translation>
    </message>
    <message>
        <source>Too slow for oil</source>
        <translation>Мала для возврата масла</translation>
    </message>
    <message>
        <source>Too fast</source>
        <translation>Скорость выше предельной</translation>
    </message>
    <message>
        <source>Over budget</source>
        <translation>Потери выше допустимых</translation>
    </message>
    <message>
        <source>Flashes</source>
        <translation>Вскипает</translation>
    </message>
    <message>
        <source>none; e.g. 20; 15</source>
        <translation>нет; например: 20; 15</translation>
    </message>
    <message>
        <source>Suction line</source>
        <translation>Всасывающая линия</translation>
    </message>
    <message>
        <source>Discharge line</source>
        <translation>Нагнетательная линия</translation>
    </message>
    <message>
        <source>Liquid line</source>
        <translation>Жидкостная линия</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Типоразмер</translation>
    </message>
    <message>
        <source>Copper EN 12735-1</source>
        <translation>Медь EN 12735-1</translation>
    </message>
    <message>
        <source>Copper ASTM B280 (ACR)</source>
        <translation>Медь ASTM B280 (ACR)</translation>
    </message>
    <message>
        <source>Steel ASME B36.10M Sch 40</source>
        <translation>Сталь ASME B36.10M Sch 40</translation>
    </message>
    <message>
        <source>Copper, classic table</source>
        <translation>Медь, таблица прежней программы</translation>
    </message>
    <message>
        <source>Oil
return</source>
        <translation>Возврат
масла</translation>
    </message>
    <message>
        <source>Verdict</source>
        <translation>Заключение</translation>
    </message>
    <message>
        <source>The catalogue&apos;s size</source>
        <translation>Типоразмер по сортаменту</translation>
    </message>
    <message>
        <source>Whether the oil returns up the riser at minimum load</source>
        <translation>Возвращается ли масло по стояку при минимальной нагрузке</translation>
    </message>
    <message>
        <source>The size against the limits</source>
        <translation>Проверка типоразмера по ограничениям</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <comment>line: input</comment>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>%1: show all sizes</source>
        <translation>%1: показать все типоразмеры</translation>
    </message>
    <message>
        <source>%1: candidate sizes</source>
        <translation>%1: варианты типоразмеров</translation>
    </message>
    <message>
        <source>%1: chart of temperature loss and velocity by size</source>
        <translation>%1: график потери температуры и скорости по типоразмерам</translation>
    </message>
    <message>
        <source>%1: recommendation</source>
        <translation>%1: рекомендация</translation>
    </message>
    <message>
        <source>%1: verdict</source>
        <translation>%1: заключение</translation>
    </message>
    <message>
        <source>%1: double riser</source>
        <translation>%1: двойной стояк</translation>
    </message>
    <message>
        <source>%1: warnings</source>
        <translation>%1: предупреждения</translation>
    </message>
    <message>
        <source>No single size: a double riser is proposed</source>
        <translation>Одной трубы недостаточно: предлагается двойной стояк</translation>
    </message>
    <message>
        <source>No size of this catalogue meets every limit</source>
        <translation>Ни один типоразмер этого сортамента не удовлетворяет всем ограничениям</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Да</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Нет</translation>
    </message>
    <message>
        <source>ID,
%1</source>
        <translation>Dвн,
%1</translation>
    </message>
    <message>
        <source>v,
%1</source>
        <translation>w,
%1</translation>
    </message>
    <message>
        <source>v min.,
%1</source>
        <translation>w мин.,
%1</translation>
    </message>
    <message>
        <source>Δp,
%1</source>
        <translation>Δp,
%1</translation>
    </message>
    <message>
        <source>ΔT,
%1</source>
        <translation>ΔT,
%1</translation>
    </message>
    <message>
        <source>Subcooling
left, %1</source>
        <translation>Остаток
переохл., %1</translation>
    </message>
    <message>
        <source>Inside diameter, %1</source>
        <translation>Внутренний диаметр, %1</translation>
    </message>
    <message>
        <source>Velocity at full load, %1</source>
        <translation>Скорость при полной нагрузке, %1</translation>
    </message>
    <message>
        <source>Velocity at minimum load, %1</source>
        <translation>Скорость при минимальной нагрузке, %1</translation>
    </message>
    <message>
        <source>Pressure drop of the whole line, %1</source>
        <translation>Потеря давления во всей линии, %1</translation>
    </message>
    <message>
        <source>Loss of saturation temperature, %1</source>
        <translation>Потеря температуры насыщения, %1</translation>
    </message>
    <message>
        <source>Subcooling left at the end of the line, %1</source>
        <translation>Переохлаждение в конце линии, %1</translation>
    </message>
    <message>
        <source>Recommended: %1 (ID %2): Δp %3, ΔT %4, %5</source>
        <translation>Рекомендуется: %1 (Dвн %2): Δp %3, ΔT %4, %5</translation>
    </message>
    <message>
        <source>Double riser: small %1, large %2, the rest of the line %3. At full load %4 and %5; the small riser alone at minimum load %6.</source>
        <translation>Двойной стояк: малый %1, большой %2, остальная часть линии %3. При полной нагрузке %4 и %5; малый стояк один при минимальной нагрузке %6.</translation>
    </message>
    <message>
        <source>Oil needs %1 up the riser at minimum load.</source>
        <translation>Для возврата масла по стояку при минимальной нагрузке нужно %1.</translation>
    </message>
    <message>
        <source>Le&amp;ngth, %1:</source>
        <translation>Д&amp;лина, %1:</translation>
    </message>
    <message>
        <source>Rise, %1:</source>
        <translation>Подъём, %1:</translation>
    </message>
    <message>
        <source>E&amp;xtra equivalent length, %1:</source>
        <translation>Доп. &amp;эквивалентная длина, %1:</translation>
    </message>
    <message>
        <source>Com&amp;ponents, %1:</source>
        <translation>&amp;Компоненты, %1:</translation>
    </message>
    <message>
        <source>Budget ΔT, %1:</source>
        <translation>Допустимы&amp;е потери ΔT, %1:</translation>
    </message>
    <message>
        <source>Velocit&amp;y ceiling, %1:</source>
        <translation>Предел&amp;ьная скорость, %1:</translation>
    </message>
    <message>
        <source>K65 copper-iron (CuFe2P), 120 bar</source>
        <translation>K65, медь с железом (CuFe2P), 120 бар</translation>
    </message>
    <message>
        <source>Steel ASME B36.10M Sch 80</source>
        <translation>Сталь ASME B36.10M Sch 80</translation>
    </message>
    <message>
        <source>Stainless 316L ASME B36.19M Sch 10S</source>
        <translation>Нержавеющая сталь 316L ASME B36.19M Sch 10S</translation>
    </message>
    <message>
        <source>Stainless 316L ASME B36.19M Sch 40S</source>
        <translation>Нержавеющая сталь 316L ASME B36.19M Sch 40S</translation>
    </message>
    <message>
        <source>Below design pressure</source>
        <translation>Ниже расчётного давления</translation>
    </message>
    <message>
        <source>MAWP,
%1</source>
        <translation>Доп. давл.,
%1</translation>
    </message>
    <message>
        <source>Maximum allowable pressure of the size at the line&apos;s rating temperature, %1 (gauge)</source>
        <translation>Максимально допустимое давление для размера при расчётной температуре линии, %1 (избыточное)</translation>
    </message>
    <message>
        <source>%1: design pressure</source>
        <translation>%1: расчётное давление</translation>
    </message>
    <message>
        <source>the side&apos;s</source>
        <translation>как у стороны</translation>
    </message>
    <message>
        <source>Design pressure, %1:</source>
        <translation>Расчётное давление, %1:</translation>
    </message>
    <message>
        <source>Gas-cooler outlet line</source>
        <translation>Линия от газоохладителя</translation>
    </message>
    <message>
        <source>Flash-gas line</source>
        <translation>Линия пара вскипания</translation>
    </message>
    <message>
        <source>Budget Δp, %1:</source>
        <translation>Допустимы&amp;е потери Δp, %1:</translation>
    </message>
    <message>
        <source>%1: chart of pressure drop and velocity by size</source>
        <translation>%1: график падения давления и скорости по типоразмерам</translation>
    </message>
    <message>
        <source>Recommended: %1 (ID %2): Δp %3 of the %4 budget, %5</source>
        <translation>Рекомендуется: %1 (Dвн %2): Δp %3 из допустимых %4, %5</translation>
    </message>
</context>
<context>
    <name>lirvo::designer::NumberField</name>
    <message>
        <source>Enter a number.</source>
        <translation>Введите число.</translation>
    </message>
    <message>
        <source>“%1” is not a number (the decimal separator is “%2”).</source>
        <translation>«%1» — не число (десятичный разделитель «%2»).</translation>
    </message>
    <message>
        <source>Must be %1.</source>
        <translation>Допускается %1.</translation>
    </message>
    <message>
        <source>above %1 and at most %2</source>
        <translation>больше %1 и не больше %2</translation>
    </message>
    <message>
        <source>from %1 to %2</source>
        <translation>от %1 до %2</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <comment>a range and its unit</comment>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>Value %1: %2</source>
        <translation>Значение %1: %2</translation>
    </message>
    <message>
        <source>At most %1 values.</source>
        <translation>Не больше %1 значений.</translation>
    </message>
    <message>
        <source>Admitted: %1.</source>
        <translation>Допускается: %1.</translation>
    </message>
</context>
<context>
    <name>lirvo::designer::PlantView</name>
    <message>
        <source>Segments, each under the one it flows into</source>
        <translation>Участки, каждый под тем, в который он впадает</translation>
    </message>
    <message>
        <source>The plant&apos;s results</source>
        <translation>Результаты расчёта установки</translation>
    </message>
    <message>
        <source>Rows of the selected segment&apos;s catalogue</source>
        <translation>Типоразмеры сортамента выбранного участка</translation>
    </message>
    <message>
        <source>Paths from each load to the plant</source>
        <translation>Пути от каждого потребителя до установки</translation>
    </message>
    <message>
        <source>Findings</source>
        <translation>Замечания</translation>
    </message>
    <message>
        <source>Drawing of the network</source>
        <translation>Схема сети</translation>
    </message>
    <message>
        <source>Each segment with its tube, the critical path of each line in red</source>
        <translation>Каждый участок со своей трубой, критический путь каждой линии — красным</translation>
    </message>
    <message>
        <source>The selected segment&apos;s flow and tube</source>
        <translation>Расход и труба выбранного участка</translation>
    </message>
    <message>
        <source>The critical path and the spread of each line</source>
        <translation>Критический путь и разброс каждой линии</translation>
    </message>
    <message>
        <source>Fittings</source>
        <translation>Фасонные части и арматура</translation>
    </message>
    <message>
        <source>none; e.g. 20; 15</source>
        <translation>нет; например: 20; 15</translation>
    </message>
    <message>
        <source>&amp;Length, %1:</source>
        <translation>&amp;Длина, %1:</translation>
    </message>
    <message>
        <source>R&amp;ise, %1:</source>
        <translation>Подъ&amp;ём, %1:</translation>
    </message>
    <message>
        <source>E&amp;xtra length, %1:</source>
        <translation>Доп. дли&amp;на, %1:</translation>
    </message>
    <message>
        <source>&amp;Components, %1:</source>
        <translation>Потери в &amp;аппаратах, %1:</translation>
    </message>
    <message>
        <source>Segment: %1</source>
        <translation>Участок: %1</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Типоразмер</translation>
    </message>
    <message>
        <source>v, %1</source>
        <translation>v, %1</translation>
    </message>
    <message>
        <source>v at minimum, %1</source>
        <translation>v при минимуме, %1</translation>
    </message>
    <message>
        <source>Δp, %1</source>
        <translation>Δp, %1</translation>
    </message>
    <message>
        <source>ΔT, %1</source>
        <translation>ΔT, %1</translation>
    </message>
    <message>
        <source>Friction, %1/%2</source>
        <translation>Трение, %1/%2</translation>
    </message>
    <message>
        <source>Verdict</source>
        <translation>Заключение</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Линия</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Потребитель</translation>
    </message>
    <message>
        <source>Path to the plant</source>
        <translation>Путь до установки</translation>
    </message>
    <message>
        <source>Budget</source>
        <translation>Допуск</translation>
    </message>
    <message>
        <source>Critical</source>
        <translation>Критический</translation>
    </message>
    <message>
        <source>the plant</source>
        <translation>в установку</translation>
    </message>
    <message>
        <source>none</source>
        <translation>нет</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>A segment needs an id.</source>
        <translation>У участка должен быть идентификатор.</translation>
    </message>
    <message>
        <source>“plant” names the plant end.</source>
        <translation>«plant» — имя конца установки.</translation>
    </message>
    <message>
        <source>Another segment is called %1.</source>
        <translation>Другой участок уже называется %1.</translation>
    </message>
    <message>
        <source>Rename %1 to %2</source>
        <translation>переименование %1 в %2</translation>
    </message>
    <message>
        <source>Make %1 %2</source>
        <translation>смену вида %1 на «%2»</translation>
    </message>
    <message>
        <source>Load of %1</source>
        <translation>выбор потребителя участка %1</translation>
    </message>
    <message>
        <source>Catalogue of %1</source>
        <translation>выбор сортамента участка %1</translation>
    </message>
    <message>
        <source>Length of %1</source>
        <translation>изменение длины участка %1</translation>
    </message>
    <message>
        <source>Rise of %1</source>
        <translation>изменение подъёма участка %1</translation>
    </message>
    <message>
        <source>Extra length of %1</source>
        <translation>изменение доп. длины участка %1</translation>
    </message>
    <message>
        <source>Components of %1</source>
        <translation>изменение потерь в аппаратах участка %1</translation>
    </message>
    <message>
        <source>Add %1</source>
        <translation>добавление %1</translation>
    </message>
    <message>
        <source>Remove %1</source>
        <translation>удаление %1</translation>
    </message>
    <message>
        <source>Move %1 into %2</source>
        <translation>перенос %1 в %2</translation>
    </message>
    <message>
        <source>%1: critical %2, %3</source>
        <translation>%1: критический %2, %3</translation>
    </message>
    <message>
        <source>The design failed: %1</source>
        <translation>Расчёт не выполнен: %1</translation>
    </message>
    <message>
        <source>The design failed for an unknown reason.</source>
        <translation>Расчёт не выполнен по неизвестной причине.</translation>
    </message>
    <message>
        <source>%1 %2: %3, at minimum %4</source>
        <translation>%1, участок %2: %3, при минимальной нагрузке %4</translation>
    </message>
    <message>
        <source>recommended %1</source>
        <translation>рекомендуется %1</translation>
    </message>
    <message>
        <source>no row meets its limits, %1 taken</source>
        <translation>ни один типоразмер не проходит по ограничениям, взят %1</translation>
    </message>
    <message>
        <source>a riser sized first for oil</source>
        <translation>стояк, подобранный прежде всего по возврату масла</translation>
    </message>
    <message>
        <source>Recommended</source>
        <translation>Рекомендуется</translation>
    </message>
    <message>
        <source>Taken: no row meets its limits</source>
        <translation>Взят: ни один типоразмер не проходит по ограничениям</translation>
    </message>
    <message>
        <source>critical</source>
        <translation>критический</translation>
    </message>
    <message>
        <source>Over its budget</source>
        <translation>Сверх допуска</translation>
    </message>
    <message>
        <source>%1: critical path from %2, spread %3</source>
        <translation>%1: критический путь от %2, разброс %3</translation>
    </message>
    <message>
        <source>No findings: every segment and path within its limits.</source>
        <translation>Замечаний нет: все участки и пути в пределах ограничений.</translation>
    </message>
    <message>
        <source>Fittings of %1</source>
        <translation>изменение фасонных частей участка %1</translation>
    </message>
    <message>
        <source>Loads</source>
        <translation>Потребители</translation>
    </message>
    <message>
        <source>full load</source>
        <translation>полная нагрузка</translation>
    </message>
    <message>
        <source>the plant&apos;s</source>
        <translation>как у установки</translation>
    </message>
    <message>
        <source>Capacity, %1:</source>
        <translation>Холодопроизводительность, %1:</translation>
    </message>
    <message>
        <source>Minimum load, %1:</source>
        <translation>Минимальная нагрузка, %1:</translation>
    </message>
    <message>
        <source>Own evaporating temperature, %1:</source>
        <translation>Собственная температура кипения, %1:</translation>
    </message>
    <message>
        <source>Load: %1</source>
        <translation>Потребитель: %1</translation>
    </message>
    <message>
        <source>given as a mass flow</source>
        <translation>задан массовым расходом</translation>
    </message>
    <message>
        <source>A load needs an id.</source>
        <translation>У потребителя должен быть идентификатор.</translation>
    </message>
    <message>
        <source>Another load is called %1.</source>
        <translation>Другой потребитель уже называется %1.</translation>
    </message>
    <message>
        <source>Capacity of %1</source>
        <translation>изменение холодопроизводительности %1</translation>
    </message>
    <message>
        <source>Minimum load of %1</source>
        <translation>изменение минимальной нагрузки %1</translation>
    </message>
    <message>
        <source>Evaporating temperature of %1</source>
        <translation>изменение температуры кипения %1</translation>
    </message>
    <message>
        <source>Add load %1</source>
        <translation>добавление потребителя %1</translation>
    </message>
    <message>
        <source>Remove load %1</source>
        <translation>удаление потребителя %1</translation>
    </message>
    <message>
        <source>Evaporating temperature, %1:</source>
        <translation>Температура кипения, %1:</translation>
    </message>
    <message>
        <source>Condensing temperature, %1:</source>
        <translation>Температура конденсации, %1:</translation>
    </message>
    <message>
        <source>Superheat, %1:</source>
        <translation>Перегрев, %1:</translation>
    </message>
    <message>
        <source>Subcooling, %1:</source>
        <translation>Переохлаждение, %1:</translation>
    </message>
    <message>
        <source>Budget, %1:</source>
        <translation>Допустимые потери, %1:</translation>
    </message>
    <message>
        <source>Velocity ceiling, %1:</source>
        <translation>Предельная скорость, %1:</translation>
    </message>
    <message>
        <source>Plant: %1</source>
        <translation>Установка: %1</translation>
    </message>
    <message>
        <source>Refrigerant %1</source>
        <translation>смена хладагента на %1</translation>
    </message>
    <message>
        <source>Evaporating temperature</source>
        <translation>изменение температуры кипения</translation>
    </message>
    <message>
        <source>Condensing temperature</source>
        <translation>изменение температуры конденсации</translation>
    </message>
    <message>
        <source>Superheat</source>
        <translation>изменение перегрева</translation>
    </message>
    <message>
        <source>Subcooling</source>
        <translation>изменение переохлаждения</translation>
    </message>
    <message>
        <source>Budget of %1</source>
        <translation>изменение допустимых потерь: %1</translation>
    </message>
    <message>
        <source>Velocity ceiling of %1</source>
        <translation>изменение предельной скорости: %1</translation>
    </message>
    <message>
        <source>The smallest set of the loads below that may run alone</source>
        <translation>Наименьший набор нижележащих потребителей, который может работать без остальных</translation>
    </message>
    <message>
        <source>Diversity of %1</source>
        <translation>изменение коэффициента одновременности %1</translation>
    </message>
    <message>
        <source>Minimum loads of %1</source>
        <translation>изменение минимальных нагрузок %1</translation>
    </message>
    <message>
        <source>from the ambient class</source>
        <translation>по классу окружающей среды</translation>
    </message>
    <message>
        <source>Design pressure, high side, %1:</source>
        <translation>Расчётное давление, сторона высокого давления, %1:</translation>
    </message>
    <message>
        <source>Design pressure, low side, %1:</source>
        <translation>Расчётное давление, сторона низкого давления, %1:</translation>
    </message>
    <message>
        <source>ambient up to %1</source>
        <translation>окружающая среда до %1</translation>
    </message>
    <message>
        <source>Ambient class</source>
        <translation>изменение класса окружающей среды</translation>
    </message>
    <message>
        <source>Design pressure of the high side</source>
        <translation>изменение расчётного давления стороны высокого давления</translation>
    </message>
    <message>
        <source>Design pressure of the low side</source>
        <translation>изменение расчётного давления стороны низкого давления</translation>
    </message>
    <message>
        <source>default, %1</source>
        <translation>по умолчанию, %1</translation>
    </message>
    <message>
        <source>How many times an overfed load is fed what it evaporates</source>
        <translation>Во сколько раз подача жидкости к потребителю с перекачкой больше выкипающего</translation>
    </message>
    <message>
        <source>Circulation rate of %1</source>
        <translation>изменение кратности циркуляции %1</translation>
    </message>
    <message>
        <source>no booster</source>
        <translation>без бустера</translation>
    </message>
    <message>
        <source>Booster evaporating temperature, %1:</source>
        <translation>Температура кипения бустера, %1:</translation>
    </message>
    <message>
        <source>Gas cooler pressure (absolute), %1:</source>
        <translation>Давление в газоохладителе (абсолютное), %1:</translation>
    </message>
    <message>
        <source>Gas cooler outlet temperature, %1:</source>
        <translation>Температура на выходе газоохладителя, %1:</translation>
    </message>
    <message>
        <source>Receiver pressure (absolute), %1:</source>
        <translation>Давление в ресивере (абсолютное), %1:</translation>
    </message>
    <message>
        <source>Design pressure, receiver side, %1:</source>
        <translation>Расчётное давление, сторона ресивера, %1:</translation>
    </message>
    <message>
        <source>Design pressure of the receiver side</source>
        <translation>Расчётное давление стороны ресивера</translation>
    </message>
    <message>
        <source>Transcritical</source>
        <translation>Транскритический</translation>
    </message>
    <message>
        <source>Condensing</source>
        <translation>С конденсацией</translation>
    </message>
    <message>
        <source>Gas cooler pressure</source>
        <translation>Давление в газоохладителе</translation>
    </message>
    <message>
        <source>Gas cooler outlet temperature</source>
        <translation>Температура на выходе газоохладителя</translation>
    </message>
    <message>
        <source>Receiver pressure</source>
        <translation>Давление в ресивере</translation>
    </message>
    <message>
        <source>Booster evaporating temperature</source>
        <translation>Температура кипения бустера</translation>
    </message>
    <message>
        <source>%1 on the booster</source>
        <translation>%1 на бустере</translation>
    </message>
    <message>
        <source>%1 off the booster</source>
        <translation>%1 без бустера</translation>
    </message>
    <message>
        <source>MAWP, %1</source>
        <translation>Доп. давление, %1</translation>
    </message>
    <message>
        <source>from the efficiency</source>
        <translation>по КПД</translation>
    </message>
    <message>
        <source>Discharge temperature, %1:</source>
        <translation>Температура нагнетания, %1:</translation>
    </message>
    <message>
        <source>Isentropic efficiency</source>
        <translation>Изоэнтропный КПД</translation>
    </message>
    <message>
        <source>Discharge temperature</source>
        <translation>Температура нагнетания</translation>
    </message>
</context>
</TS>
