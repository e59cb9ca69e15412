<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru">
<context>
    <name>DesignReport</name>
    <message>
        <source>Refrigerant</source>
        <translation>Хладагент</translation>
    </message>
    <message>
        <source>Evaporating temperature (dew point)</source>
        <translation>Температура кипения (точка росы)</translation>
    </message>
    <message>
        <source>Condensing temperature (dew point)</source>
        <translation>Температура конденсации (точка росы)</translation>
    </message>
    <message>
        <source>Bubble point at the condensing pressure</source>
        <translation>Температура начала кипения при давлении конденсации</translation>
    </message>
    <message>
        <source>Superheat at the compressor inlet</source>
        <translation>Перегрев на входе в компрессор</translation>
    </message>
    <message>
        <source>Subcooling at the condenser outlet</source>
        <translation>Переохлаждение на выходе из конденсатора</translation>
    </message>
    <message>
        <source>Refrigerating capacity</source>
        <translation>Холодопроизводительность</translation>
    </message>
    <message>
        <source>Mass flow</source>
        <translation>Массовый расход</translation>
    </message>
    <message>
        <source>%1, mass flow %2</source>
        <translation>%1, массовый расход %2</translation>
    </message>
    <message>
        <source>%1 (%2), mass flow %3</source>
        <translation>%1 (%2), массовый расход %3</translation>
    </message>
    <message>
        <source>none given: oil return is checked at full load</source>
        <translation>не задана: возврат масла проверяется при полной нагрузке</translation>
    </message>
    <message>
        <source>Minimum load</source>
        <translation>Минимальная нагрузка</translation>
    </message>
    <message>
        <source>Compressor outlet</source>
        <translation>Температура нагнетания</translation>
    </message>
    <message>
        <source>%1, as given</source>
        <translation>%1 (задана)</translation>
    </message>
    <message>
        <source>%1 at an isentropic efficiency of %2</source>
        <translation>%1 при изоэнтропном КПД %2</translation>
    </message>
    <message>
        <source>Line inlet</source>
        <translation>Вход в линию</translation>
    </message>
    <message>
        <source>Temperature</source>
        <translation>Температура</translation>
    </message>
    <message>
        <source>Pressure</source>
        <translation>Давление</translation>
    </message>
    <message>
        <source>Density</source>
        <translation>Плотность</translation>
    </message>
    <message>
        <source>Viscosity</source>
        <translation>Вязкость</translation>
    </message>
    <message>
        <source>Phase</source>
        <translation>Фаза</translation>
    </message>
    <message>
        <source>double riser %1 + %2</source>
        <translation>двойной стояк %1 + %2</translation>
    </message>
    <message>
        <source>no size meets every limit</source>
        <translation>ни один типоразмер не удовлетворяет всем ограничениям</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Линия</translation>
    </message>
    <message>
        <source>Tube catalogue</source>
        <translation>Сортамент труб</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Типоразмер</translation>
    </message>
    <message>
        <source>Velocity</source>
        <translation>Скорость</translation>
    </message>
    <message>
        <source>Pressure drop</source>
        <translation>Потеря давления</translation>
    </message>
    <message>
        <source>Temperature loss</source>
        <translation>Потеря температуры</translation>
    </message>
    <message>
        <source>Straight length</source>
        <translation>Длина прямых участков</translation>
    </message>
    <message>
        <source>level</source>
        <translation>горизонтально</translation>
    </message>
    <message>
        <source>rising %1</source>
        <translation>подъём %1</translation>
    </message>
    <message>
        <source>falling %1</source>
        <translation>спуск %1</translation>
    </message>
    <message>
        <source>Vertical rise</source>
        <translation>Перепад высот</translation>
    </message>
    <message>
        <source>Fittings</source>
        <translation>Фитинги и арматура</translation>
    </message>
    <message>
        <source>none</source>
        <translation>нет</translation>
    </message>
    <message>
        <source>Extra equivalent length</source>
        <translation>Дополнительная эквивалентная длина</translation>
    </message>
    <message>
        <source>Components (fixed pressure drops)</source>
        <translation>Компоненты (заданные потери давления)</translation>
    </message>
    <message>
        <source>Temperature loss budget</source>
        <translation>Допустимая потеря температуры</translation>
    </message>
    <message>
        <source>Velocity ceiling</source>
        <translation>Предельная скорость</translation>
    </message>
    <message>
        <source>Recommended: %1</source>
        <translation>Рекомендуется: %1</translation>
    </message>
    <message>
        <source>(inside diameter %1): velocity %2, pressure drop %3, temperature loss %4</source>
        <translation>(внутренний диаметр %1): скорость %2, потеря давления %3, потеря температуры %4</translation>
    </message>
    <message>
        <source>Double riser: %1 + %2</source>
        <translation>Двойной стояк: %1 + %2</translation>
    </message>
    <message>
        <source>Small riser %1 alone at minimum load: %2. At full load the flow splits %3 / %4: %5 in the small riser, %6 in the large one.</source>
        <translation>Малый стояк %1 при минимальной нагрузке (работает один): %2. При полной нагрузке поток делится в соотношении %3 / %4: %5 в малом стояке, %6 в большом.</translation>
    </message>
    <message>
        <source>Rest of the line: %1</source>
        <translation>Остальная часть линии: %1</translation>
    </message>
    <message>
        <source>No size meets every limit</source>
        <translation>Ни один типоразмер не удовлетворяет всем ограничениям</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>Вн. диаметр</translation>
    </message>
    <message>
        <source>v full load</source>
        <translation>v полн. нагр.</translation>
    </message>
    <message>
        <source>v min. load</source>
        <translation>v мин. нагр.</translation>
    </message>
    <message>
        <source>Δp</source>
        <translation>Δp</translation>
    </message>
    <message>
        <source>ΔT</source>
        <translation>ΔT</translation>
    </message>
    <message>
        <source>Subcooling left</source>
        <translation>Остаток переохлаждения</translation>
    </message>
    <message>
        <source>Oil returns</source>
        <translation>Возврат масла</translation>
    </message>
    <message>
        <source>Oil needs</source>
        <translation>Нужно для масла</translation>
    </message>
    <message>
        <source>Charge</source>
        <translation>Заправка</translation>
    </message>
    <message>
        <source>Verdict</source>
        <translation>Заключение</translation>
    </message>
    <message>
        <source>yes</source>
        <translation>да</translation>
    </message>
    <message>
        <source>no</source>
        <translation>нет</translation>
    </message>
    <message>
        <source>REFRIGERANT LINE DESIGN</source>
        <translation>РАСЧЁТ ХОЛОДИЛЬНЫХ ТРУБОПРОВОДОВ</translation>
    </message>
    <message>
        <source>Summary</source>
        <translation>Сводка результатов</translation>
    </message>
    <message>
        <source>Circuit</source>
        <translation>Холодильный контур</translation>
    </message>
    <message>
        <source>States at the line inlets</source>
        <translation>Состояние хладагента на входе в линии</translation>
    </message>
    <message>
        <source>Candidate sizes</source>
        <translation>Рассмотренные типоразмеры</translation>
    </message>
    <message>
        <source>Lirvo · Refrigerant line design</source>
        <translation>Lirvo · Расчёт холодильных трубопроводов</translation>
    </message>
    <message>
        <source>Page %1 of %2</source>
        <translation>Страница %1 из %2</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>Не удалось записать %1: %2</translation>
    </message>
    <message>
        <source>no file name given</source>
        <translation>не задано имя файла</translation>
    </message>
    <message>
        <source>Refrigerant line design: %1</source>
        <translation>Расчёт холодильных трубопроводов: %1</translation>
    </message>
    <message>
        <source>the PDF could not be drawn</source>
        <translation>не удалось сформировать PDF</translation>
    </message>
    <message>
        <source>Catalogue</source>
        <translation>Сортамент</translation>
    </message>
    <message>
        <source>Reynolds number</source>
        <translation>Число Рейнольдса</translation>
    </message>
    <message>
        <source>Verdict text</source>
        <translation>Текст заключения</translation>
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
        <source>Suction</source>
        <translation>Всасывающая</translation>
    </message>
    <message>
        <source>Discharge</source>
        <translation>Нагнетательная</translation>
    </message>
    <message>
        <source>Liquid</source>
        <translation>Жидкостная</translation>
    </message>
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
        <translation>Мала для масла</translation>
    </message>
    <message>
        <source>Too fast</source>
        <translation>Превышена v</translation>
    </message>
    <message>
        <source>Over budget</source>
        <translation>Превышена ΔT</translation>
    </message>
    <message>
        <source>Flashes</source>
        <translation>Вскипает</translation>
    </message>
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
        <source>°C</source>
        <translation>°C</translation>
    </message>
    <message>
        <source>K</source>
        <translation>К</translation>
    </message>
    <message>
        <source>bar</source>
        <translation>бар</translation>
    </message>
    <message>
        <source>kPa</source>
        <translation>кПа</translation>
    </message>
    <message>
        <source>m</source>
        <translation>м</translation>
    </message>
    <message>
        <source>mm</source>
        <translation>мм</translation>
    </message>
    <message>
        <source>m/s</source>
        <translation>м/с</translation>
    </message>
    <message>
        <source>kW</source>
        <translation>кВт</translation>
    </message>
    <message>
        <source>kg</source>
        <translation>кг</translation>
    </message>
    <message>
        <source>kg/h</source>
        <translation>кг/ч</translation>
    </message>
    <message>
        <source>kg/m³</source>
        <translation>кг/м³</translation>
    </message>
    <message>
        <source>µPa·s</source>
        <translation>мкПа·с</translation>
    </message>
    <message>
        <source>%</source>
        <translation>%</translation>
    </message>
    <message numerus="yes">
        <source>%n short-radius 90° elbow</source>
        <translation>
            <numerusform>%n отвод 90° малого радиуса</numerusform>
            <numerusform>%n отвода 90° малого радиуса</numerusform>
            <numerusform>%n отводов 90° малого радиуса</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n short-radius 90° elbows</source>
        <translation>
            <numerusform>%n отвод 90° малого радиуса</numerusform>
            <numerusform>%n отвода 90° малого радиуса</numerusform>
            <numerusform>%n отводов 90° малого радиуса</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n long-radius 90° elbow</source>
        <translation>
            <numerusform>%n отвод 90° большого радиуса</numerusform>
            <numerusform>%n отвода 90° большого радиуса</numerusform>
            <numerusform>%n отводов 90° большого радиуса</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n long-radius 90° elbows</source>
        <translation>
            <numerusform>%n отвод 90° большого радиуса</numerusform>
            <numerusform>%n отвода 90° большого радиуса</numerusform>
            <numerusform>%n отводов 90° большого радиуса</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n 45° elbow</source>
        <translation>
            <numerusform>%n отвод 45°</numerusform>
            <numerusform>%n отвода 45°</numerusform>
            <numerusform>%n отводов 45°</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n 45° elbows</source>
        <translation>
            <numerusform>%n отвод 45°</numerusform>
            <numerusform>%n отвода 45°</numerusform>
            <numerusform>%n отводов 45°</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n tee through the run</source>
        <translation>
            <numerusform>%n тройник на проход</numerusform>
            <numerusform>%n тройника на проход</numerusform>
            <numerusform>%n тройников на проход</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n tees through the run</source>
        <translation>
            <numerusform>%n тройник на проход</numerusform>
            <numerusform>%n тройника на проход</numerusform>
            <numerusform>%n тройников на проход</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n tee through the branch</source>
        <translation>
            <numerusform>%n тройник на ответвление</numerusform>
            <numerusform>%n тройника на ответвление</numerusform>
            <numerusform>%n тройников на ответвление</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n tees through the branch</source>
        <translation>
            <numerusform>%n тройник на ответвление</numerusform>
            <numerusform>%n тройника на ответвление</numerusform>
            <numerusform>%n тройников на ответвление</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n ball valve</source>
        <translation>
            <numerusform>%n шаровой кран</numerusform>
            <numerusform>%n шаровых крана</numerusform>
            <numerusform>%n шаровых кранов</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n ball valves</source>
        <translation>
            <numerusform>%n шаровой кран</numerusform>
            <numerusform>%n шаровых крана</numerusform>
            <numerusform>%n шаровых кранов</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n globe valve</source>
        <translation>
            <numerusform>%n запорный вентиль</numerusform>
            <numerusform>%n запорных вентиля</numerusform>
            <numerusform>%n запорных вентилей</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n globe valves</source>
        <translation>
            <numerusform>%n запорный вентиль</numerusform>
            <numerusform>%n запорных вентиля</numerusform>
            <numerusform>%n запорных вентилей</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n check valve</source>
        <translation>
            <numerusform>%n обратный клапан</numerusform>
            <numerusform>%n обратных клапана</numerusform>
            <numerusform>%n обратных клапанов</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n check valves</source>
        <translation>
            <numerusform>%n обратный клапан</numerusform>
            <numerusform>%n обратных клапана</numerusform>
            <numerusform>%n обратных клапанов</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n sight glass</source>
        <translation>
            <numerusform>%n смотровое стекло</numerusform>
            <numerusform>%n смотровых стекла</numerusform>
            <numerusform>%n смотровых стёкол</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n sight glasses</source>
        <translation>
            <numerusform>%n смотровое стекло</numerusform>
            <numerusform>%n смотровых стекла</numerusform>
            <numerusform>%n смотровых стёкол</numerusform>
        </translation>
    </message>
    <message>
        <source>, </source>
        <translation>, </translation>
    </message>
    <message>
        <source>only %1 of %2 bytes reached the disk; is it full?</source>
        <translation>на диск записано только %1 байт из %2; возможно, диск заполнен</translation>
    </message>
    <message>
        <source>%1, %2 / %3, %4. Date: %5</source>
        <translation>%1, %2 / %3, %4. Дата: %5</translation>
    </message>
    <message>
        <source>Warning:</source>
        <translation>Внимание:</translation>
    </message>
    <message>
        <source>How to read the line pages</source>
        <translation>Пояснения к расчёту линий</translation>
    </message>
    <message>
        <source>ΔT is the loss of saturation temperature that the line&apos;s pressure drop Δp causes. Δp counts the tube, its fittings, the extra length, the components and, in a rising line, the static head.</source>
        <translation>ΔT — потеря температуры насыщения, вызванная потерей давления Δp в линии. Δp включает трубу, фитинги и арматуру, дополнительную длину, компоненты и, в восходящей линии, статический напор.</translation>
    </message>
    <message>
        <source>Velocities and properties are taken at the line&apos;s inlet. v min. load is the velocity at the minimum load, at which the oil must still return up a riser.</source>
        <translation>Скорости и свойства хладагента взяты на входе в линию. v мин. нагр. — скорость при минимальной нагрузке, при которой масло ещё должно подниматься по стояку.</translation>
    </message>
    <message>
        <source>The recommended size is the smallest that meets the temperature loss budget, the velocity ceiling, oil return and, in the liquid line, keeps some subcooling.</source>
        <translation>Рекомендуется наименьший типоразмер, который укладывается в допустимую потерю температуры и предельную скорость, обеспечивает возврат масла, а в жидкостной линии сохраняет переохлаждение.</translation>
    </message>
    <message>
        <source>≥ before a loss: the pressure drop runs beyond the saturation curve, so only a lower bound of ΔT is known.</source>
        <translation>≥ перед потерей температуры: потеря давления выходит за пределы линии насыщения, поэтому известна только нижняя граница ΔT.</translation>
    </message>
    <message>
        <source>Charge: the refrigerant the line holds at its inlet state.</source>
        <translation>Заправка — масса хладагента в линии при состоянии на её входе.</translation>
    </message>
    <message>
        <source>Copper tube for refrigeration, EN 12735-1</source>
        <translation>Медная труба для холодильной техники, EN 12735-1</translation>
    </message>
    <message>
        <source>ACR copper tube, ASTM B280</source>
        <translation>Медная труба ACR, ASTM B280</translation>
    </message>
    <message>
        <source>Steel pipe, ASME B36.10M schedule 40</source>
        <translation>Стальная труба, ASME B36.10M, сортамент 40</translation>
    </message>
    <message>
        <source>Standard copper tubes of the classic sizing</source>
        <translation>Стандартные медные трубы классического расчёта</translation>
    </message>
    <message>
        <source>kJ/kg</source>
        <translation>кДж/кг</translation>
    </message>
    <message>
        <source>L</source>
        <translation>л</translation>
    </message>
    <message>
        <source>the minimum load of %1</source>
        <translation>минимальной нагрузке %1</translation>
    </message>
    <message>
        <source>full load</source>
        <translation>полной нагрузке</translation>
    </message>
    <message>
        <source>more than %1</source>
        <translation>более %1</translation>
    </message>
    <message>
        <source>The components and the rise alone cost %1, which uses up the %2 of subcooling: the liquid needs more subcooling whatever the tube.</source>
        <translation>Одни компоненты и подъём отнимают %1 и исчерпывают переохлаждение %2: при любой трубе жидкости нужно больше переохлаждения.</translation>
    </message>
    <message>
        <source>The components alone cost %1, which uses up the %2 of subcooling: the liquid needs more subcooling whatever the tube.</source>
        <translation>Одни компоненты отнимают %1 и исчерпывают переохлаждение %2: при любой трубе жидкости нужно больше переохлаждения.</translation>
    </message>
    <message>
        <source>The rise alone cost %1, which uses up the %2 of subcooling: the liquid needs more subcooling whatever the tube.</source>
        <translation>Один подъём отнимает %1 и исчерпывает переохлаждение %2: при любой трубе жидкости нужно больше переохлаждения.</translation>
    </message>
    <message>
        <source>The components and the rise alone cost %1, which leaves nothing of the %2 budget: no tube size meets it; raise the budget.</source>
        <translation>Одни компоненты и подъём отнимают %1, и от допустимых %2 ничего не остаётся: ни один размер трубы не уложится в допуск; увеличьте его.</translation>
    </message>
    <message>
        <source>The components alone cost %1, which leaves nothing of the %2 budget: no tube size meets it; raise the budget.</source>
        <translation>Одни компоненты отнимают %1, и от допустимых %2 ничего не остаётся: ни один размер трубы не уложится в допуск; увеличьте его.</translation>
    </message>
    <message>
        <source>The rise alone cost %1, which leaves nothing of the %2 budget: no tube size meets it; raise the budget.</source>
        <translation>Один подъём отнимает %1, и от допустимых %2 ничего не остаётся: ни один размер трубы не уложится в допуск; увеличьте его.</translation>
    </message>
    <message>
        <source>flashes: the %1 of subcooling is used up</source>
        <translation>вскипает: переохлаждение %1 исчерпано</translation>
    </message>
    <message>
        <source>flashes: the %1 of subcooling is used up, %2 short</source>
        <translation>вскипает: переохлаждение %1 исчерпано, не хватает %2</translation>
    </message>
    <message>
        <source>temperature loss above %1: the drop of %2 runs off the saturation curve</source>
        <translation>потеря температуры более %1: падение давления %2 выходит за кривую насыщения</translation>
    </message>
    <message>
        <source>temperature loss %1 above the %2 budget</source>
        <translation>потеря температуры %1 больше допустимой %2</translation>
    </message>
    <message>
        <source>%1 above the %2 ceiling</source>
        <translation>скорость %1 выше предельной %2</translation>
    </message>
    <message>
        <source>oil stays in the riser: %1 at minimum load, %2 needed</source>
        <translation>масло остаётся в стояке: %1 при минимальной нагрузке, нужно %2</translation>
    </message>
    <message>
        <source>oil stays in the riser: %1 at full load, %2 needed</source>
        <translation>масло остаётся в стояке: %1 при полной нагрузке, нужно %2</translation>
    </message>
    <message>
        <source>; </source>
        <translation>; </translation>
    </message>
    <message>
        <source>recommended: the smallest row within every limit</source>
        <translation>рекомендуется: наименьший размер, проходящий по всем ограничениям</translation>
    </message>
    <message>
        <source>within every limit, larger than needed</source>
        <translation>проходит по всем ограничениям, но больше необходимого</translation>
    </message>
    <message>
        <source>Double riser: %1 carries the oil up alone at %2 (%3, %4 needed); with %5 beside it the pair carries full load (%6 and %7, %8 % of the flow in the small riser), no more friction per metre than %9, which the rest of the line takes.</source>
        <translation>Двойной стояк: %1 один поднимает масло при %2 (%3, нужно %4); вместе с %5 пара пропускает полную нагрузку (%6 и %7, %8 % расхода в малом стояке) с потерями на трение на метр не больше, чем у %9, которым выполнена остальная линия.</translation>
    </message>
    <message>
        <source>No row of the catalogue to design with.</source>
        <translation>В каталоге нет ни одного размера для расчёта.</translation>
    </message>
    <message>
        <source>%1: %2, %3 of the %4 budget, %5 within the %6 ceiling</source>
        <translation>%1: %2, %3 из допустимых %4, %5 при предельной %6</translation>
    </message>
    <message>
        <source>; oil returns up the %1 riser at %2 (%3, %4 needed)</source>
        <translation>; масло возвращается по стояку высотой %1 при %2 (%3, нужно %4)</translation>
    </message>
    <message>
        <source>; %1 of the %2 subcooling left</source>
        <translation>; остаётся %1 из %2 переохлаждения</translation>
    </message>
    <message>
        <source>.</source>
        <translation>.</translation>
    </message>
    <message>
        <source>No row of %1 meets every limit: even the largest, %2, fails (%3).</source>
        <translation>Ни один размер каталога «%1» не проходит по всем ограничениям: даже наибольший, %2, не проходит (%3).</translation>
    </message>
    <message>
        <source>Parallel lines or a catalogue with larger rows would carry the flow.</source>
        <translation>Поток пропустят параллельные линии или каталог с большими размерами.</translation>
    </message>
    <message>
        <source>No single row stays within the budget and the ceiling and still carries the oil up the %1 riser at %2: %3, the smallest within the budget (%4) and the ceiling, gives %5 where the oil needs %6.</source>
        <translation>Ни один размер не укладывается в допуск и предельную скорость и при этом не поднимает масло по стояку высотой %1 при %2: %3, наименьший в пределах допуска (%4) и предельной скорости, даёт %5, а маслу нужно %6.</translation>
    </message>
    <message>
        <source>no row carries the oil up alone at %1 within the ceiling</source>
        <translation>ни один размер не поднимает масло один при %1 в пределах предельной скорости</translation>
    </message>
    <message>
        <source>no pair keeps the friction per metre of %1 within the ceiling</source>
        <translation>ни одна пара не удерживает потери на трение на метр на уровне %1 в пределах предельной скорости</translation>
    </message>
    <message>
        <source>at full load the large riser&apos;s share would not carry the oil</source>
        <translation>при полной нагрузке доля большого стояка не поднимет масло</translation>
    </message>
    <message>
        <source>No double riser of this catalogue does either: %1.</source>
        <translation>Двойной стояк из этого каталога тоже не подходит: %1.</translation>
    </message>
    <message>
        <source>no minimum load given: oil return up the %1 riser is checked at full load only</source>
        <translation>минимальная нагрузка не задана: возврат масла по стояку высотой %1 проверен только при полной нагрузке</translation>
    </message>
    <message>
        <source>OD (%1)</source>
        <translation>Нар. диаметр (%1)</translation>
    </message>
    <message>
        <source>Wall (%1)</source>
        <translation>Стенка (%1)</translation>
    </message>
    <message>
        <source>ID (%1)</source>
        <translation>Вн. диаметр (%1)</translation>
    </message>
    <message>
        <source>Velocity at full load (%1)</source>
        <translation>Скорость при полной нагрузке (%1)</translation>
    </message>
    <message>
        <source>Velocity at minimum load (%1)</source>
        <translation>Скорость при минимальной нагрузке (%1)</translation>
    </message>
    <message>
        <source>Δp friction (%1)</source>
        <translation>Δp на трение (%1)</translation>
    </message>
    <message>
        <source>Δp static (%1)</source>
        <translation>Δp статическое (%1)</translation>
    </message>
    <message>
        <source>Δp components (%1)</source>
        <translation>Δp в компонентах (%1)</translation>
    </message>
    <message>
        <source>Δp total (%1)</source>
        <translation>Δp общее (%1)</translation>
    </message>
    <message>
        <source>ΔT (%1)</source>
        <translation>ΔT (%1)</translation>
    </message>
    <message>
        <source>Oil minimum velocity (%1)</source>
        <translation>Мин. скорость для возврата масла (%1)</translation>
    </message>
    <message>
        <source>Subcooling left (%1)</source>
        <translation>Остаток переохлаждения (%1)</translation>
    </message>
    <message>
        <source>Volume (%1)</source>
        <translation>Объём (%1)</translation>
    </message>
    <message>
        <source>Charge (%1)</source>
        <translation>Заправка (%1)</translation>
    </message>
    <message>
        <source>Ambient class (EN 378-2)</source>
        <translation>Класс по температуре окружающей среды (EN 378-2)</translation>
    </message>
    <message>
        <source>up to %1</source>
        <translation>до %1</translation>
    </message>
    <message>
        <source>Design pressure (PS)</source>
        <translation>Расчётное давление</translation>
    </message>
    <message>
        <source>MAWP</source>
        <translation>Доп. давление</translation>
    </message>
    <message>
        <source>MAWP (%1)</source>
        <translation>Допустимое давление (%1)</translation>
    </message>
    <message>
        <source>Design pressure (%1)</source>
        <translation>Расчётное давление (%1)</translation>
    </message>
    <message>
        <source>K65 copper-iron tube (CuFe2P) for CO2, 120 bar</source>
        <translation>Трубы K65 из сплава меди с железом (CuFe2P) для R744, 120 бар</translation>
    </message>
    <message>
        <source>Steel pipe, ASME B36.10M schedule 80</source>
        <translation>Стальные трубы, ASME B36.10M, Sch 80</translation>
    </message>
    <message>
        <source>Stainless steel pipe 1.4404 (316L), ASME B36.19M schedule 10S</source>
        <translation>Трубы из нержавеющей стали 1.4404 (316L), ASME B36.19M, Sch 10S</translation>
    </message>
    <message>
        <source>Stainless steel pipe 1.4404 (316L), ASME B36.19M schedule 40S</source>
        <translation>Трубы из нержавеющей стали 1.4404 (316L), ASME B36.19M, Sch 40S</translation>
    </message>
    <message>
        <source>Below design pressure</source>
        <translation>Ниже расчётного давления</translation>
    </message>
    <message>
        <source>bar g</source>
        <translation>бар изб.</translation>
    </message>
    <message>
        <source>rated %1, below the %2 design pressure</source>
        <translation>допустимое давление %1 ниже расчётного %2</translation>
    </message>
    <message>
        <source>the bubble-point pressure at %1, the high side&apos;s temperature for an ambient up to %2 (EN 378-2)</source>
        <translation>давление начала кипения при %1 — температуре стороны высокого давления для окружающей среды до %2 (EN 378-2)</translation>
    </message>
    <message>
        <source>the bubble-point pressure at %1, the low side&apos;s temperature for an ambient up to %2 (EN 378-2)</source>
        <translation>давление начала кипения при %1 — температуре стороны низкого давления для окружающей среды до %2 (EN 378-2)</translation>
    </message>
    <message>
        <source>the saturation pressure at %1, the high side&apos;s temperature for an ambient up to %2 (EN 378-2)</source>
        <translation>давление насыщения при %1 — температуре стороны высокого давления для окружающей среды до %2 (EN 378-2)</translation>
    </message>
    <message>
        <source>the saturation pressure at %1, the low side&apos;s temperature for an ambient up to %2 (EN 378-2)</source>
        <translation>давление насыщения при %1 — температуре стороны низкого давления для окружающей среды до %2 (EN 378-2)</translation>
    </message>
    <message>
        <source>the saturation pressure at %1, the condensing temperature, above the high side&apos;s %2 for an ambient up to %3 (EN 378-2)</source>
        <translation>давление насыщения при %1 — температуре конденсации, которая выше %2 для стороны высокого давления при окружающей среде до %3 (EN 378-2)</translation>
    </message>
    <message>
        <source>the saturation pressure at %1, the evaporating temperature, above the low side&apos;s %2 for an ambient up to %3 (EN 378-2)</source>
        <translation>давление насыщения при %1 — температуре кипения, которая выше %2 для стороны низкого давления при окружающей среде до %3 (EN 378-2)</translation>
    </message>
    <message>
        <source>as given for this line</source>
        <translation>задано для этой линии</translation>
    </message>
    <message>
        <source>as given for the high side</source>
        <translation>задано для стороны высокого давления</translation>
    </message>
    <message>
        <source>as given for the low side</source>
        <translation>задано для стороны низкого давления</translation>
    </message>
    <message>
        <source>%1 has no saturation pressure at the high side&apos;s %2 for an ambient up to %3 (EN 378-2), so the side takes the usual %1 figure, or its own operating pressure where higher</source>
        <translation>у %1 нет давления насыщения при %2 для стороны высокого давления при окружающей среде до %3 (EN 378-2), поэтому принято обычное для %1 значение или рабочее давление стороны, если оно выше</translation>
    </message>
    <message>
        <source>%1 has no saturation pressure at the low side&apos;s %2 for an ambient up to %3 (EN 378-2), so the side takes the usual %1 figure, or its own operating pressure where higher</source>
        <translation>у %1 нет давления насыщения при %2 для стороны низкого давления при окружающей среде до %3 (EN 378-2), поэтому принято обычное для %1 значение или рабочее давление стороны, если оно выше</translation>
    </message>
    <message>
        <source>Design pressure %1: %2; the rows are rated at %3</source>
        <translation>Расчётное давление %1: %2; допустимые давления размеров — при %3</translation>
    </message>
    <message>
        <source>A catalogue of heavier walls or stronger tube would hold the design pressure.</source>
        <translation>Расчётное давление выдержит каталог с более толстыми стенками или более прочными трубами.</translation>
    </message>
    <message>
        <source>ammonia&apos;s oil does not mix with it and is not carried by the gas: pitch the line to drain points and drain the oil from the low side</source>
        <translation>масло не растворяется в аммиаке и не уносится газом: проложите линию с уклоном к точкам слива масла и сливайте его со стороны низкого давления</translation>
    </message>
    <message>
        <source>REFRIGERANT PLANT DESIGN</source>
        <translation>РАСЧЁТ ХОЛОДИЛЬНОЙ УСТАНОВКИ</translation>
    </message>
    <message numerus="yes">
        <source>%1, %2 / %3, %n loads, %4 in all. Date: %5</source>
        <translation>
            <numerusform>%1, %2 / %3, %n потребитель, всего %4. Дата: %5</numerusform>
            <numerusform>%1, %2 / %3, %n потребителя, всего %4. Дата: %5</numerusform>
            <numerusform>%1, %2 / %3, %n потребителей, всего %4. Дата: %5</numerusform>
        </translation>
    </message>
    <message>
        <source>Network</source>
        <translation>Схема сети</translation>
    </message>
    <message>
        <source>Each segment with its tube, from the plant on the left to the loads on the right; the critical path of each line in red.</source>
        <translation>Каждый участок со своей трубой, от установки слева к потребителям справа; критический путь каждой линии — красным.</translation>
    </message>
    <message>
        <source>Paths</source>
        <translation>Пути</translation>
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
        <source>critical</source>
        <translation>критический</translation>
    </message>
    <message>
        <source>%1: the critical path is that of %2; the paths spread by %3.</source>
        <translation>%1: критический путь — путь %2; разброс путей %3.</translation>
    </message>
    <message>
        <source>Findings</source>
        <translation>Замечания</translation>
    </message>
    <message>
        <source>None: every segment and path within its limits.</source>
        <translation>Нет: все участки и пути в пределах ограничений.</translation>
    </message>
    <message>
        <source>Segments</source>
        <translation>Участки</translation>
    </message>
    <message>
        <source>Segment</source>
        <translation>Участок</translation>
    </message>
    <message>
        <source>Into</source>
        <translation>Куда</translation>
    </message>
    <message>
        <source>plant</source>
        <translation>установка</translation>
    </message>
    <message>
        <source>Refrigerant plant design: %1</source>
        <translation>Расчёт холодильной установки: %1</translation>
    </message>
    <message>
        <source>Dry suction</source>
        <translation>Сухая всасывающая</translation>
    </message>
    <message>
        <source>Wet return</source>
        <translation>Влажная обратная</translation>
    </message>
    <message>
        <source>Pumped liquid</source>
        <translation>Насосная жидкостная</translation>
    </message>
    <message>
        <source>Condenser drain</source>
        <translation>Сливная от конденсатора</translation>
    </message>
    <message>
        <source>%1 of friction above the %2 its paths allow</source>
        <translation>трение %1 выше %2, допустимых для его путей</translation>
    </message>
    <message>
        <source>the liquid alone at %1, above the %2 that lets vapour vent back</source>
        <translation>одна жидкость при %1, выше %2, при которых пар уходит обратно</translation>
    </message>
    <message>
        <source>%1 segment %2: no row meets its limits.</source>
        <translation>%1 линия, участок %2: ни один типоразмер не проходит по ограничениям.</translation>
    </message>
    <message>
        <source>%1 segment %2: no row meets its limits; %3 is taken: %4.</source>
        <translation>%1 линия, участок %2: ни один типоразмер не проходит по ограничениям; взят %3: %4.</translation>
    </message>
    <message>
        <source>The pumped liquid path to %1 drops %2, above its %3 budget.</source>
        <translation>Путь насосной жидкости к %1 теряет %2, больше допустимых %3.</translation>
    </message>
    <message>
        <source>%1: the path of %2 loses %3, above its %4 budget.</source>
        <translation>%1: путь %2 теряет %3, больше допустимых %4.</translation>
    </message>
    <message>
        <source>The liquid path to %1 loses %2, all of its %3 of subcooling: the liquid flashes before the valve.</source>
        <translation>Жидкостный путь к %1 теряет %2 — всё переохлаждение %3: жидкость вскипает до вентиля.</translation>
    </message>
    <message>
        <source>Wet return riser %1: at minimum flow its gas flux j_g* is %2, under %3: liquid falls back and the riser fills; a smaller riser or a second one for part load carries it.</source>
        <translation>Стояк влажной обратной линии %1: при минимальном расходе безразмерная скорость газа j_g* равна %2, меньше %3: жидкость стекает обратно и заполняет стояк; её вынесет стояк меньшего диаметра или второй стояк для частичной нагрузки.</translation>
    </message>
    <message>
        <source>%1 segment %2: %3 at minimum flow, under the %4 (three quarters of what oil needs in a riser) that keeps oil moving: slope it down toward the plant.</source>
        <translation>%1 линия, участок %2: %3 при минимальном расходе, меньше %4 (три четверти того, что нужно маслу в стояке), при которых масло движется: проложите участок с уклоном к установке.</translation>
    </message>
    <message>
        <source>Condenser drain %1: its friction needs a fall of %2, it falls %3.</source>
        <translation>Сливная линия %1: трение требует перепада высот %2, а она опускается на %3.</translation>
    </message>
    <message>
        <source>Condenser drain %1: Froude number %2, not under %3: vapour will not vent back up it by itself; give the receiver an equalizing line.</source>
        <translation>Сливная линия %1: число Фруда %2, не меньше %3: пар сам не уйдёт по ней обратно; дайте ресиверу уравнительную линию.</translation>
    </message>
    <message>
        <source>%1 segment %2: ammonia&apos;s oil does not mix with it and is not carried by the gas: pitch the line to drain points and drain the oil from the low side.</source>
        <translation>%1 линия, участок %2: масло не растворяется в аммиаке и не уносится газом: проложите линию с уклоном к точкам слива масла и сливайте его со стороны низкого давления.</translation>
    </message>
    <message>
        <source>Riser %1: none of its loads gives a minimum load, so its oil return is checked at full load only.</source>
        <translation>Стояк %1: ни у одного из его потребителей не задана минимальная нагрузка, поэтому возврат масла проверен только при полной нагрузке.</translation>
    </message>
    <message>
        <source>The plant has no load.</source>
        <translation>В установке нет ни одного потребителя.</translation>
    </message>
    <message>
        <source>%1: the id is empty.</source>
        <translation>%1: пустой идентификатор.</translation>
    </message>
    <message>
        <source>%1: “plant” is the name of the plant end, not of a segment.</source>
        <translation>%1: «plant» — имя конца установки, а не участка.</translation>
    </message>
    <message>
        <source>Two segments are called %1.</source>
        <translation>Два участка называются %1.</translation>
    </message>
    <message>
        <source>Segment %1 flows into %2, which is no segment.</source>
        <translation>Участок %1 впадает в %2, но такого участка нет.</translation>
    </message>
    <message>
        <source>Segment %1 flows into %2, a segment of another kind.</source>
        <translation>Участок %1 впадает в %2 — участок другой линии.</translation>
    </message>
    <message>
        <source>Segment %1 is on a loop: it never reaches the plant.</source>
        <translation>Участок %1 лежит на петле и не доходит до установки.</translation>
    </message>
    <message>
        <source>Segment %1 flows into a loop and never reaches the plant.</source>
        <translation>Участок %1 впадает в петлю и не доходит до установки.</translation>
    </message>
    <message>
        <source>%1 names %2, which is no load.</source>
        <translation>%1 называет %2, но такого потребителя нет.</translation>
    </message>
    <message>
        <source>Load %1 is at the end of a second segment of the same line, %2.</source>
        <translation>Потребитель %1 стоит в конце второго участка той же линии, %2.</translation>
    </message>
    <message>
        <source>Segment %1 ends the line but names no load.</source>
        <translation>Участок %1 завершает линию, но потребитель у него не указан.</translation>
    </message>
    <message>
        <source>Segment %1 carries the whole plant: it may not name a load.</source>
        <translation>Участок %1 несёт поток всей установки: потребителя у него быть не может.</translation>
    </message>
    <message>
        <source>Segment %1 branches a line that carries the whole plant and runs as one.</source>
        <translation>Участок %1 разветвляет линию, которая несёт поток всей установки и идёт одной трубой.</translation>
    </message>
    <message>
        <source>Segment %1 names %2 among its minimum loads, but %2 is not below it.</source>
        <translation>Участок %1 называет %2 среди минимальных нагрузок, но %2 не находится ниже него.</translation>
    </message>
    <message>
        <source>within its limits</source>
        <translation>в пределах ограничений</translation>
    </message>
    <message>
        <source>Length / rise</source>
        <translation>Длина / подъём</translation>
    </message>
    <message>
        <source>Min. flow</source>
        <translation>Мин. расход</translation>
    </message>
    <message>
        <source>recommended</source>
        <translation>рекомендуется</translation>
    </message>
    <message>
        <source>within every limit</source>
        <translation>проходит по всем ограничениям</translation>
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
        <source>Gas-cooler outlet</source>
        <translation>От газоохладителя</translation>
    </message>
    <message>
        <source>Flash gas</source>
        <translation>Пар вскипания</translation>
    </message>
    <message>
        <source>pressure drop %1 above the %2 budget</source>
        <translation>падение давления %1 больше допустимого %2</translation>
    </message>
    <message>
        <source>Transcritical: gas cooler %1 with its outlet at %2; receiver %3, whose flash gas is %4 of the gas cooler&apos;s %5.</source>
        <translation>Транскритический цикл: газоохладитель %1, на выходе %2; ресивер %3, пар вскипания — %4 от расхода газоохладителя %5.</translation>
    </message>
    <message>
        <source>Low-stage loads evaporate at %1 on a booster discharging into the plant&apos;s suction.</source>
        <translation>Нагрузки нижней ступени кипят при %1 на бустере, который нагнетает во всасывание установки.</translation>
    </message>
    <message>
        <source>as given for the receiver side</source>
        <translation>задано для стороны ресивера</translation>
    </message>
    <message>
        <source>%1 has no saturation pressure at the receiver side&apos;s %2 for an ambient up to %3 (EN 378-2), so the side takes the usual %1 figure, or its own operating pressure where higher</source>
        <translation>у %1 нет давления насыщения при %2 для стороны ресивера при окружающей среде до %3 (EN 378-2), поэтому принято обычное для %1 значение или рабочее давление стороны, если оно выше</translation>
    </message>
    <message>
        <source>Booster suction</source>
        <translation>Всасывание бустера</translation>
    </message>
    <message>
        <source>Booster discharge</source>
        <translation>Нагнетание бустера</translation>
    </message>
    <message>
        <source>Gas cooler outlet</source>
        <translation>Выход газоохладителя</translation>
    </message>
    <message>
        <source>%1: the line drops %2, above its %3 budget.</source>
        <translation>%1: падение давления в линии %2, больше допустимых %3.</translation>
    </message>
    <message>
        <source>Segment %1 names %2, a load of the other stage: low-stage loads are on the booster&apos;s suction, every other on the plant&apos;s.</source>
        <translation>Участок %1 указывает %2 — нагрузку другой ступени: нагрузки нижней ступени подключают к всасыванию бустера, остальные — к всасыванию установки.</translation>
    </message>
</context>
<context>
    <name>LineChart</name>
    <message>
        <source>%1: %2 recommended</source>
        <translation>%1: рекомендуется %2</translation>
    </message>
    <message>
        <source>%1: double riser %2 + %3</source>
        <translation>%1: двойной стояк %2 + %3</translation>
    </message>
    <message>
        <source>%1: no size meets every limit</source>
        <translation>%1: ни один типоразмер не удовлетворяет всем ограничениям</translation>
    </message>
    <message>
        <source>Tube size (%1)</source>
        <translation>Типоразмер трубы (%1)</translation>
    </message>
    <message>
        <source>no catalogue</source>
        <translation>сортамент не задан</translation>
    </message>
    <message>
        <source>Recommended</source>
        <translation>Рекомендуется</translation>
    </message>
    <message>
        <source>Double riser</source>
        <translation>Двойной стояк</translation>
    </message>
    <message>
        <source>ΔT</source>
        <translation>ΔT</translation>
    </message>
    <message>
        <source>v full load</source>
        <translation>v полн. нагр.</translation>
    </message>
    <message>
        <source>v min. load</source>
        <translation>v мин. нагр.</translation>
    </message>
    <message>
        <source>ΔT budget</source>
        <translation>Допуст. ΔT</translation>
    </message>
    <message>
        <source>v ceiling</source>
        <translation>Предел v</translation>
    </message>
    <message>
        <source>Temperature loss ΔT, %1</source>
        <translation>Потеря температуры ΔT, %1</translation>
    </message>
    <message>
        <source>Velocity, %1</source>
        <translation>Скорость, %1</translation>
    </message>
    <message>
        <source>Beyond %1 / %2</source>
        <translation>Выше %1 / %2</translation>
    </message>
    <message>
        <source>Beyond %1</source>
        <translation>Выше %1</translation>
    </message>
</context>
</TS>
